/*
 * Builds a small scene of game objects, collects its navigation input and bakes a mesh from it, to
 * show that terrain and static boxes arrive in world units while triggers, rigid bodies and
 * inactive objects stay out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSceneGeometry.h"
#include "platform/nav/NavTestScenes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

using namespace engine;

TEST(NavSceneGeometry, TerrainAndStaticRocksBecomeTheMeshInput) {
    Engine engine;
    GameObject* ground = GameObject::Create("Terrain");
    ground->transform().SetPosition({-20, 0, -20});
    auto heights = std::make_shared<std::vector<float>>(41 * 41, 0.0f);
    // 41 samples along 40 units leave 40 gaps, which is why the cell size is expected to be 1.
    ground->AddComponent<TerrainCollider>()->SetHeights(heights, 41, 41, {40, 0, 40});
    GameObject* rock = GameObject::Create("Rock");
    rock->transform().SetPosition({0, 1, 0});
    rock->transform().SetLocalScale({2, 1, 2});
    // The size is multiplied by the local scale: (3, 2, 3) by (2, 1, 2) gives (6, 2, 6), so the
    // half extents below are (3, 1, 3).
    rock->AddComponent<BoxCollider>()->SetSize({3, 2, 3});
    // Left out: a trigger, a crate a rigid body moves, and a hidden wall.
    GameObject::Create("Zone")->AddComponent<BoxCollider>()->SetTrigger(true);
    GameObject* crate = GameObject::Create("Crate");
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>();
    wall->SetActive(false);

    NavGeometry g = CollectSceneNavGeometry();
    ASSERT_EQ(g.terrains.size(), 1u);
    EXPECT_EQ(g.terrains[0].width, 41);
    EXPECT_FLOAT_EQ(g.terrains[0].cellSize, 1.0f);
    EXPECT_EQ(g.terrains[0].origin, glm::vec3(-20, 0, -20));
    ASSERT_EQ(g.boxes.size(), 1u);
    EXPECT_EQ(g.boxes[0].center, glm::vec3(0, 1, 0));
    EXPECT_EQ(g.boxes[0].halfExtents, glm::vec3(3, 1, 3));

    // The rock is a hole in the mesh: its middle has no walkable point, the open ground does.
    auto mesh = NavMesh::Build(g, navtest::FastSettings());
    ASSERT_TRUE(mesh);
    auto open = mesh->SamplePosition({10, 0, 10}, 0.5f);
    ASSERT_TRUE(open);
    EXPECT_NEAR(open->position.y, 0, 0.3f);
    auto inside = mesh->SamplePosition({0, 0, 0}, 0.5f);
    // A hit is tolerated if it lies at 0.5 or higher; what must not be found is a point at ground
    // level inside the rock.
    EXPECT_FALSE(inside && inside->position.y < 0.5f);
}
