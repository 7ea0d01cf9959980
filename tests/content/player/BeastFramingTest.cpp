// The follow camera's distance, height and aim of every beast, as its record gives them, frame that
// beast's own model: seen a little from above, in the lower middle of the view, neither a speck nor
// filling the screen, whatever its size (ranks grow the beast from a hand's height to a flying whale).
#include <gtest/gtest.h>

#include <cmath>

#include "content/models/CreatureModel.h"
#include "content/models/CreaturePrefabs.h"
#include "content/player/PlayerRig.h"
#include "content/tables/TableLoader.h"
#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowRig.h"
#include "progression/PlayerTable.h"

namespace {

// Height of a point on the screen, 0 at the top edge and 1 at the bottom.
float ScreenDown(const engine::FollowRig::Placement& view, glm::vec3 point, float fovDegrees) {
    const glm::vec3 local = glm::inverse(view.rotation) * (point - view.position);
    const float ndc = local.y / local.z / std::tan(glm::radians(fovDegrees) / 2);
    return (1 - ndc) / 2;
}

TEST(BeastFraming, EveryBeastIsSeenFromAboveInTheLowerMiddleOfTheView) {
    engine::Engine engine;
    engine::Prefabs::Clear();
    DefineGameLayers();
    RegisterCreaturePrefabs();
    TableLoader::RegisterAll();
    const float fov = engine::Camera{}.fieldOfView;
    int beasts = 0;
    for (int rank = 0; rank < 6; ++rank) {
        const MonsterPool* pool = PlayerTable::Instance().PoolOf(rank);
        ASSERT_NE(pool, nullptr) << rank;
        for (const MonsterData& m : pool->Monsters) {
            ++beasts;
            engine::GameObject* go = engine::Prefabs::Instantiate(m.modelTemplate);
            ASSERT_NE(go, nullptr) << m.modelTemplate;
            const auto* info = go->GetComponent<CreatureModel>();
            const glm::vec3 size = info->size * m.originalScale;
            const glm::vec3 centre = info->center * m.originalScale;

            engine::FollowRig rig;
            rig.cameraDistance = m.cameraDis;
            rig.shoulderHeight = m.cameraHight;
            rig.aimOffset = m.cameraOffset;
            const auto view = rig.Place({0, 0, 0}, engine::EulerToQuat({kStartCameraPitch, 0, 0}));
            const glm::vec3 ahead = view.rotation * glm::vec3(0, 0, 1);
            const float down = glm::degrees(std::asin(-ahead.y));
            EXPECT_GT(down, 10) << m.name << ": looks down on the beast";
            EXPECT_LT(down, 30) << m.name;

            const float middle = ScreenDown(view, centre, fov);
            EXPECT_GT(middle, 0.5f) << m.name << ": below the middle of the view";
            EXPECT_LT(middle, 0.75f) << m.name;
            // Its height on the screen, at its centre's depth.
            const float tall = ScreenDown(view, centre - glm::vec3(0, size.y / 2, 0), fov) -
                               ScreenDown(view, centre + glm::vec3(0, size.y / 2, 0), fov);
            EXPECT_GT(tall, 0.08f) << m.name << ": not a speck";
            EXPECT_LT(tall, 0.4f) << m.name << ": not filling the view";
            // The camera stays out of the body's bounds, tail and all.
            const glm::vec3 offset = glm::abs(view.position - centre) - size / 2.0f;
            EXPECT_GT(std::max({offset.x, offset.y, offset.z}), 0.3f) << m.name;
            engine::GameObject::Destroy(go);
        }
    }
    EXPECT_EQ(beasts, 38);
    engine.Step(1);
}

}  // namespace
