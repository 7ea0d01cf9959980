// The big world's look: the cover underfoot stands on the ground and follows the camera without
// adding objects, trodden paths join each birth point to its landmark, each region has its own air,
// and an arena is seen whole while the big world gives the player's own view distance back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/world/AreaAtmosphere.h"
#include "content/world/GroundCover.h"
#include "content/world/WorldTerrain.h"
#include "flow/WorldFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace {

const WorldTerrain& Terrain() {
    static const WorldTerrain terrain(WorldLayout::Current());
    return terrain;
}

int CellOf(float v) { return int(std::floor(v / GroundCover::kCell)); }

TEST(GroundCover, CellsStandOnTheGroundRepeatExactlyAndLeaveTheSeaBare) {
    const WorldTerrain& t = Terrain();
    for (const RegionLayout& g : t.layout().regions) {
        SCOPED_TRACE(g.code);
        const int cx = CellOf(g.centre.x + 20), cz = CellOf(g.centre.z - 20);
        const auto mesh = GroundCover::BuildCell(t, cx, cz);
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(mesh->TriangleCount(), 100u);
        const glm::vec3 origin(float(cx) * GroundCover::kCell, 0, float(cz) * GroundCover::kCell);
        for (const glm::vec3& v : mesh->positions) {
            const glm::vec3 w = origin + v;
            const float ground = t.Height(w.x, w.z);
            // Nothing floats over the ground nor sinks out of sight, and nothing grows tall enough to
            // hide a small beast from its camera.
            ASSERT_GT(w.y, ground - 0.6f) << w.x << " " << w.z;
            ASSERT_LT(w.y, ground + 0.75f) << w.x << " " << w.z;
        }
        const auto again = GroundCover::BuildCell(t, cx, cz);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->positions, mesh->positions);
        // Far from the camera a cell holds fewer things, the same ones where they stood.
        const auto sparse = GroundCover::BuildCell(t, cx, cz, true);
        ASSERT_NE(sparse, nullptr);
        ASSERT_LT(sparse->positions.size(), mesh->positions.size() / 2);
        EXPECT_TRUE(std::equal(sparse->positions.begin(), sparse->positions.end(), mesh->positions.begin()));
    }
    // The open sea at the map's corner, and beyond the map.
    EXPECT_EQ(GroundCover::BuildCell(t, 1, 1), nullptr);
    EXPECT_EQ(GroundCover::BuildCell(t, -1, 5), nullptr);
    EXPECT_EQ(GroundCover::BuildCell(t, 10000, 5), nullptr);
}

TEST(GroundPaint, ATroddenWayLeadsFromEachBirthPointToItsLandmark) {
    const WorldTerrain& t = Terrain();
    for (const RegionLayout& g : t.layout().regions) {
        SCOPED_TRACE(g.code);
        const glm::vec3 from = g.born, to = g.LandmarkSpot();
        const glm::vec3 across = glm::normalize(glm::cross(to - from, glm::vec3(0, 1, 0)));
        for (float k = 0.1f; k < 0.95f; k += 0.1f) {
            // The way wanders, but is never far off the straight line.
            const glm::vec3 p = glm::mix(from, to, k);
            float best = 0;
            for (float off = -7; off <= 7; off += 1) {
                const glm::vec3 q = p + across * off;
                best = std::max(best, t.paint().PathAt(q.x, q.z));
            }
            EXPECT_GT(best, 0.9f) << k;
        }
    }
    // Far out at sea there is no way at all.
    EXPECT_EQ(t.paint().PathAt(20, 20), 0.0f);
}

class WorldArt : public WorldFixture {};

TEST_F(WorldArt, CoverFollowsTheCameraWithinReachAndNeverAddsObjects) {
    EnterWorld(1);
    engine::GameObject* cover = Find("BigScene/GroundCover");
    ASSERT_NE(cover, nullptr);
    std::size_t slots = 0;
    for (const char* region : {"XLY", "FYP", "WLY", "XLY"}) {
        SCOPED_TRACE(region);
        Console(std::string("goto ") + region);
        Run(0.3f);
        const glm::vec3 eye = engine::Camera::main()->transform().position();
        int shown = 0;
        const auto& children = cover->transform().children();
        if (slots == 0) slots = children.size();
        EXPECT_EQ(children.size(), slots);
        for (engine::Transform* child : children) {
            if (!child->gameObject().activeSelf()) continue;
            ++shown;
            const glm::vec3 c = child->position() + glm::vec3(0.5f, 0, 0.5f) * GroundCover::kCell;
            EXPECT_LT(glm::length(glm::vec2(c.x - eye.x, c.z - eye.z)),
                      GroundCover::kReach + GroundCover::kCell);
        }
        EXPECT_GT(shown, 12);
    }
    EXPECT_EQ(slots, std::size_t(GroundCover::kSpan * GroundCover::kSpan));
}

TEST_F(WorldArt, EachRegionsAirIsNearestItsOwnHaze) {
    EnterWorld(1);
    auto* air = Find("BigScene")->GetComponent<AreaAtmosphere>();
    ASSERT_NE(air, nullptr);
    const auto& regions = WorldLayout::Current().regions;
    ASSERT_EQ(air->hazes.size(), regions.size());
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const glm::vec3 fog = air->FogAt(regions[i].centre);
        for (std::size_t j = 0; j < regions.size(); ++j) {
            if (j == i || regions[j].haze == regions[i].haze) continue;
            EXPECT_LT(glm::length(fog - regions[i].haze), glm::length(fog - regions[j].haze))
                << regions[i].code << " against " << regions[j].code;
        }
    }
    // Walking into a region turns the fog that the renderer draws.
    Console("goto FYP");
    Run(0.2f);
    EXPECT_LT(glm::length(engine::RenderSettings::fog.color - regions[4].haze), 0.06f);
}

TEST_F(WorldArt, AnArenaIsSeenWholeAndTheWorldGivesTheOwnViewDistanceBack) {
    EnterWorld(50);
    EXPECT_FLOAT_EQ(engine::Camera::main()->farClipPlane, 80);
    const float arena = 2 * WorldLayout::Current().arenas[0].radius + 40;
    Console("goto 0");
    Run(0.5f);
    EXPECT_FLOAT_EQ(engine::Camera::main()->farClipPlane, arena);
    Console("goto XLY");
    Run(0.5f);
    EXPECT_FLOAT_EQ(engine::Camera::main()->farClipPlane, 80);
    // A player who sees further than the arena asks keeps their own distance there.
    engine::Prefs().SetFloat("View", 300);
    Console("goto 1");
    Run(0.5f);
    EXPECT_FLOAT_EQ(engine::Camera::main()->farClipPlane, 300);
    Console("goto XLY");
    Run(0.5f);
    EXPECT_FLOAT_EQ(engine::Camera::main()->farClipPlane, 300);
}

}  // namespace
