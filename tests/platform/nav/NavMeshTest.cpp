#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTestScenes.h"

namespace {

using engine::NavGeometry;
using engine::NavMesh;

std::shared_ptr<NavMesh> FlatMesh() {
    NavGeometry g;
    g.terrains.push_back(navtest::FlatGround(0, 0, 40));
    return NavMesh::Build(g, navtest::FastSettings());
}

TEST(NavMeshBuild, FlatGroundIsTiledAndWalkable) {
    auto mesh = FlatMesh();
    EXPECT_EQ(mesh->tileCount(), 4);  // 40 x 40 in 32-unit tiles
    EXPECT_GT(mesh->polygonCount(), 0);
}

TEST(NavMeshBuild, EmptyInputGivesAMeshThatMissesEverything) {
    auto mesh = NavMesh::Build(NavGeometry{}, navtest::FastSettings());
    EXPECT_EQ(mesh->tileCount(), 0);
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 100.0f));
}

struct SampleCase {
    const char* name;
    glm::vec3 query;
    float maxDistance;
    bool found;
    glm::vec3 expected;  // when found (y only checked against the ground)
};

TEST(NavMeshSample, NearAndFarPoints) {
    auto mesh = FlatMesh();
    // The mesh edge lies about one agent radius (0.5) inside the ground's edge.
    const SampleCase cases[] = {
        {"on the ground", {20, 0, 20}, 1.0f, true, {20, 0, 20}},
        {"above the ground", {20, 0.8f, 20}, 1.0f, true, {20, 0, 20}},
        {"too high above", {20, 3.0f, 20}, 1.0f, false, {}},
        {"beside the edge, in reach", {41, 0, 20}, 2.0f, true, {39.5f, 0, 20}},
        {"beside the edge, out of reach", {41, 0, 20}, 1.0f, false, {}},
        {"far out", {500, 0, 500}, 10.0f, false, {}},
        {"far out, huge reach", {500, 0, 20}, 1e9f, true, {39.5f, 0, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = mesh->SamplePosition(c.query, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit->position.x, c.expected.x, 0.35f);
        EXPECT_NEAR(hit->position.y, c.expected.y, 0.25f);
        EXPECT_NEAR(hit->position.z, c.expected.z, 0.35f);
        EXPECT_NEAR(hit->distance, glm::distance(hit->position, c.query), 1e-4f);
        EXPECT_LE(hit->distance, c.maxDistance);
    }
}

TEST(NavMeshSample, NegativeOrNanReachFindsNothing) {
    auto mesh = FlatMesh();
    EXPECT_FALSE(mesh->SamplePosition({20, 0, 20}, -1.0f));
    EXPECT_FALSE(mesh->SamplePosition({20, 0, 20}, std::nanf("")));
}

TEST(NavMeshSample, FollowsHills) {
    NavGeometry g;
    g.terrains.push_back(navtest::Hills(64, 1.0f, 2.0f));
    auto mesh = NavMesh::Build(g, navtest::FastSettings());
    const auto& t = g.terrains[0];
    for (int x : {10, 30, 50}) {
        const float ground = t.HeightAt(x, 20);
        auto hit = mesh->SamplePosition({float(x), ground + 0.5f, 20.0f}, 1.5f);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->position.y, ground, 0.2f) << "x=" << x;
    }
}

TEST(NavMeshSample, TerrainCellsMayDifferAlongXAndZ) {
    engine::NavTerrain ramp;  // 40 along x in 4-unit cells, 20 along z in 1-unit cells, rising along z
    ramp.width = 11;
    ramp.depth = 21;
    ramp.cellSize = 4.0f;
    ramp.cellSizeZ = 1.0f;
    for (int z = 0; z < ramp.depth; ++z)
        for (int x = 0; x < ramp.width; ++x) ramp.heights.push_back(0.2f * z);
    NavGeometry g;
    g.terrains.push_back(ramp);
    auto mesh = NavMesh::Build(g, navtest::FastSettings());
    auto hit = mesh->SamplePosition({20, 3.0f, 15}, 1.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.y, 3.0f, 0.2f);
    EXPECT_FALSE(mesh->SamplePosition({20, 0, 30}, 5.0f));  // past the ramp's far end at z = 20
}

TEST(NavMeshSample, GroundBelowTheWalkableHeightIsLeftOut) {
    // A beach sloping from 1 above the line to 3 below it along x: only the dry part stays.
    engine::NavTerrain beach;
    beach.width = beach.depth = 41;
    for (int z = 0; z < beach.depth; ++z)
        for (int x = 0; x < beach.width; ++x) beach.heights.push_back(1.0f - 0.1f * x);
    beach.minWalkableHeight = 0.0f;
    NavGeometry g;
    g.terrains.push_back(beach);
    auto mesh = NavMesh::Build(g, navtest::FastSettings());
    EXPECT_TRUE(mesh->SamplePosition({4, 0.6f, 20}, 0.5f));
    EXPECT_FALSE(mesh->SamplePosition({25, -1.5f, 20}, 1.0f));
    const auto nearest = mesh->SamplePosition({25, -1.5f, 20}, 30.0f);
    ASSERT_TRUE(nearest);
    EXPECT_LE(nearest->position.x, 10.5f);  // the shore, not the flooded slope
}

TEST(NavMeshBuild, BoxesBlockAndWalkableTopsCarry) {
    NavGeometry g;
    g.terrains.push_back(navtest::FlatGround(0, 0, 40));
    engine::NavBox rock;
    rock.center = {10, 1.5f, 10};
    rock.halfExtents = {3, 1.5f, 3};
    g.boxes.push_back(rock);
    engine::NavBox platform = rock;
    platform.center = {30, 1.5f, 30};
    platform.walkableTop = true;
    g.boxes.push_back(platform);
    auto mesh = NavMesh::Build(g, navtest::FastSettings());

    // Inside the rock there is no ground left, and nothing on top.
    auto underRock = mesh->SamplePosition({10, 0, 10}, 1.0f);
    EXPECT_FALSE(underRock) << underRock->position.x << "," << underRock->position.y << ","
                            << underRock->position.z;
    EXPECT_FALSE(mesh->SamplePosition({10, 3.0f, 10}, 1.0f));
    auto onTop = mesh->SamplePosition({30, 3.2f, 30}, 1.0f);
    ASSERT_TRUE(onTop);
    EXPECT_NEAR(onTop->position.y, 3.0f, 0.25f);
}

TEST(NavMeshBuild, RejectsBrokenInput) {
    NavGeometry g;
    auto t = navtest::FlatGround(0, 0, 10);
    t.heights.pop_back();
    g.terrains.push_back(t);
    EXPECT_THROW(NavMesh::Build(g), std::invalid_argument);
    NavGeometry m;
    m.meshes.push_back({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 5}, true});
    EXPECT_THROW(NavMesh::Build(m), std::invalid_argument);
}

}  // namespace

TEST(NavMeshPath, WalksAroundAWallAndFindsNothingFarOffTheMesh) {
    // A wall across the middle of the ground with a gap at its north end.
    NavGeometry g;
    g.terrains.push_back(navtest::FlatGround(0, 0, 40));
    engine::NavBox wall;
    wall.center = {20, 1, 16};
    wall.halfExtents = {1, 3, 16};
    g.boxes.push_back(wall);
    auto mesh = NavMesh::Build(g, navtest::FastSettings());

    const auto around = mesh->FindPath({10, 0, 10}, {30, 0, 10});
    ASSERT_GE(around.size(), 3u);  // start, the wall's north end, the goal
    EXPECT_NEAR(around.front().x, 10, 0.35f);
    EXPECT_NEAR(around.back().x, 30, 0.35f);
    EXPECT_NEAR(around.back().z, 10, 0.35f);
    float north = 0;
    for (glm::vec3 p : around) north = std::max(north, p.z);
    EXPECT_GT(north, 31.5f) << "the walk passes the wall's end";

    // Straight across open ground: no corner between the ends.
    EXPECT_EQ(mesh->FindPath({10, 0, 36}, {30, 0, 36}).size(), 2u);
    // An end with no mesh near finds no walk at all.
    EXPECT_TRUE(mesh->FindPath({10, 0, 10}, {300, 0, 10}).empty());
    EXPECT_TRUE(
        NavMesh::Build(NavGeometry{}, navtest::FastSettings())->FindPath({0, 0, 0}, {1, 0, 1}).empty());
}
