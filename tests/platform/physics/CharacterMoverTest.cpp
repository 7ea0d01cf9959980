/*
 * Drives a capsule through small physics worlds and checks where a character mover takes it: over
 * flat ground, slopes and ledges, along walls, while switched off and out of an overlap. Each test
 * builds a Walker, which owns its world, and calls Walk, which turns a velocity into a run of
 * fixed steps. The grounded state left by one step feeds the walker's falling speed in the next.
 * Expected positions mostly follow from speed times time, with tolerances for the gap kept from
 * surfaces.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestUtil.h"
#include "platform/physics/CharacterMover.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kDt = 0.02f;

// A capsule of radius 0.5 and height 2 standing on its object's position (the feet), driven like the
// player: walking speed plus a vertical speed that gravity pulls down and the ground resets to -2.
struct Walker {
    PhysicsWorld world;
    CharacterMover mover;
    ColliderId self;
    float vertical = 0.0f;

    explicit Walker(glm::vec3 feet) {
        ColliderDesc d;
        d.shape.type = ShapeType::Capsule;
        d.shape.radius = 0.5f;
        d.shape.height = 2.0f;
        d.shape.center = {0, 1, 0};
        d.motion = Motion::Mover;
        d.layer = Layers::NameToLayer("Player");
        d.position = feet;
        self = world.Create(d);
    }
    glm::vec3 feet() const { return world.Position(self); }
    void Walk(glm::vec3 velocity, float seconds) {
        // Rounded, not truncated: 0.02 has no exact float form, and a quotient just under a whole
        // number would lose a step. One second gives 50 steps.
        for (int i = 0; i < int(std::lround(seconds / kDt)); ++i) {
            // isGrounded() tells how the previous Move ended. Resetting to -2 keeps a light push
            // into the ground instead of a speed that grows while standing: after gravity it is
            // -2.3, or 0.046 m down per step.
            if (mover.isGrounded() && vertical < 0) vertical = -2.0f;
            vertical -= 15.0f * kDt;
            mover.Move(world, self,
                       glm::vec3(velocity.x, 0, velocity.z) * kDt + glm::vec3(0, vertical * kDt, 0), kDt);
        }
    }
};

// Flat ground at y = 0 for x < 0 rising at `degrees` from x = 0 on.
ColliderDesc Ramp(float degrees) {
    const int n = 81;
    const float size = 40.0f;
    auto h = std::make_shared<std::vector<float>>(std::size_t(n) * n);
    float t = std::tan(glm::radians(degrees));
    // Samples lie 40 / 80 = 0.5 m apart, so sample 40 falls exactly on x = 0 and the slope starts
    // there; max() flattens those before it.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            (*h)[std::size_t(z) * n + x] = std::max(0.0f, (-20.0f + size * x / (n - 1)) * t);
    ColliderDesc d = Terrain({-20, 0, -20}, size, n, 0);
    d.shape.heights = h;
    return d;
}

}  // namespace

TEST(CharacterMover, RestsOnTheGroundAndKnowsIt) {
    Walker w({0, 0.5f, 0});
    w.world.Create(Terrain({-20, 0, -20}, 40, 21, 0.0f));
    EXPECT_FALSE(w.mover.isGrounded());
    w.Walk({0, 0, 0}, 1.0f);
    EXPECT_TRUE(w.mover.isGrounded());
    EXPECT_NEAR(w.feet().y, 0.0f, 0.1f);
    EXPECT_GE(w.feet().y, 0.0f);
    EXPECT_TRUE(w.mover.collisionFlags() & CollidedBelow);
    w.Walk({5, 0, 0}, 1.0f);
    EXPECT_TRUE(w.mover.isGrounded());
    EXPECT_NEAR(w.feet().x, 5.0f, 0.05f);
    EXPECT_NEAR(w.mover.velocity().x, 5.0f, 0.01f);
    EXPECT_NEAR(w.feet().y, 0.0f, 0.1f);
}

TEST(CharacterMover, FallsWhereThereIsNoGround) {
    Walker w({0, 10, 0});
    // With nothing to land on, the speed is never reset: ten steps bring it to -3 m/s and the
    // walker drops about 0.33 m.
    w.Walk({0, 0, 0}, 0.2f);
    EXPECT_FALSE(w.mover.isGrounded());
    EXPECT_LT(w.feet().y, 10.0f);
    EXPECT_LT(w.mover.velocity().y, -1.0f);
}

TEST(CharacterMover, ClimbsSlopesUpToTheLimitAndNotSteeperOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{20, true}, Case{40, true}, Case{55, false}, Case{70, false}}) {
        SCOPED_TRACE(c.degrees);
        Walker w({-3, 0.1f, 0});
        w.world.Create(Ramp(c.degrees));
        // On the flat these 10 m would end at x = 7, so passing x = 3 means the walker is well up
        // the ramp.
        w.Walk({4, 0, 0}, 2.5f);
        glm::vec3 p = w.feet();
        if (c.climbs) {
            EXPECT_GT(p.x, 3.0f);
            // The capsule's round bottom and its skin hold the feet a little above a slope.
            float ground = p.x * std::tan(glm::radians(c.degrees));
            EXPECT_GT(p.y, ground - 0.02f);
            // At 40 degrees a round bottom of radius 0.5 holds the feet 0.5 * (1 / cos 40 - 1) =
            // 0.15 m above the slope; the rest is tolerance.
            EXPECT_LT(p.y, ground + 0.35f);
            EXPECT_TRUE(w.mover.isGrounded());
        } else {
            EXPECT_LT(p.x, 0.6f);
            EXPECT_LT(p.y, 0.6f);
        }
    }
}

TEST(CharacterMover, StandsOnGentleSlopesAndSlidesDownSteepOnes) {
    struct Case {
        float degrees;
        bool slides;
    };
    for (Case c : {Case{30, false}, Case{60, true}}) {
        SCOPED_TRACE(c.degrees);
        float x = 5.0f;
        Walker w({x, x * std::tan(glm::radians(c.degrees)) + 0.2f, 0});
        w.world.Create(Ramp(c.degrees));
        w.Walk({0, 0, 0}, 0.5f);
        // Measured after half a second because the start is not a resting pose: 0.2 m above the
        // slope line leaves the capsule clear of the 30 degree ramp but slightly inside the 60
        // degree one.
        float settled = w.feet().x;
        w.Walk({0, 0, 0}, 1.0f);
        if (c.slides)
            EXPECT_LT(w.feet().x, settled - 0.3f);
        else
            EXPECT_NEAR(w.feet().x, settled, 0.02f);
        // Grounded holds while sliding too, so the flag alone does not tell standing from sliding.
        EXPECT_TRUE(w.mover.isGrounded());
    }
}

TEST(CharacterMover, ClimbsLedgesUpToTheStepHeight) {
    struct Case {
        float height;
        bool climbs;
    };
    for (Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.height);
        Walker w({0, 0, 0});
        w.world.Create(Box({0, -0.5f, 0}, {40, 1, 40}));
        w.world.Create(Box({4, c.height * 0.5f, 0}, {4, c.height, 4}));  // ledge from x = 2 to 6
        w.Walk({0, 0, 0}, 0.2f);
        // Unhindered, 4.5 m of walking ends well onto the ledge.
        w.Walk({3, 0, 0}, 1.5f);
        glm::vec3 p = w.feet();
        if (c.climbs) {
            EXPECT_GT(p.x, 3.5f);
            EXPECT_NEAR(p.y, c.height, 0.1f);
        } else {
            // The ledge's face is at x = 2 and the capsule's radius is 0.5, so a blocked walker
            // stops short of 1.5.
            EXPECT_LT(p.x, 1.5f);
            EXPECT_NEAR(p.y, 0.0f, 0.1f);
            EXPECT_TRUE(w.mover.collisionFlags() & CollidedSides);
        }
    }
}

TEST(CharacterMover, SlidesAlongWallsAndIgnoresTriggers) {
    Walker w({0, 0, 0});
    w.world.Create(Box({0, -0.5f, 0}, {40, 1, 40}));
    w.world.Create(Box({2, 2, 0}, {1, 4, 40}));          // wall face at x = 1.5
    w.world.Create(Box({0, 1, 3}, {4, 2, 1}, 0, true));  // a trigger in the way
    w.Walk({2, 0, 2}, 2.0f);
    glm::vec3 p = w.feet();
    // Face at 1.5 less the radius gives 1.0. The z movement must survive in full, 2 m/s for 2 s,
    // although the path crosses the trigger between z = 2.5 and 3.5.
    EXPECT_LT(p.x, 1.0f + 0.1f);
    EXPECT_GT(p.x, 0.8f);
    EXPECT_NEAR(p.z, 4.0f, 0.1f);
}

TEST(CharacterMover, SwitchedOffItStaysWhereTheGamePutsIt) {
    Walker w({0, 0, 0});
    w.world.Create(Box({0, -0.5f, 0}, {40, 1, 40}));
    w.Walk({0, 0, 0}, 0.2f);
    w.world.SetEnabled(w.self, false);
    EXPECT_EQ(w.mover.Move(w.world, w.self, {1, 0, 0}, kDt), CollidedNone);
    EXPECT_NEAR(w.feet().x, 0.0f, 1e-5f);
    w.world.SetPose(w.self, {10, 0.05f, 10}, glm::quat(1, 0, 0, 0));  // teleported while off
    w.mover.Reset();
    w.world.SetEnabled(w.self, true);
    w.Walk({1, 0, 0}, 0.5f);
    // Half a metre from the new place: neither the old position nor the 1 m asked for while off
    // may show up here.
    EXPECT_NEAR(w.feet().x, 10.5f, 0.02f);
    EXPECT_NEAR(w.feet().z, 10.0f, 1e-4f);
    EXPECT_TRUE(w.mover.isGrounded());
}

TEST(CharacterMover, PushedOutOfACrateThatAppearsInsideIt) {
    Walker w({0, 0, 0});
    w.world.Create(Box({0, -0.5f, 0}, {40, 1, 40}));
    w.Walk({0, 0, 0}, 0.2f);
    w.world.Create(Box({0.8f, 1, 0}, {1, 2, 2}));  // overlaps the capsule by 0.2 on the +x side
    // Zero velocity still calls Move five times, and those calls do the pushing out.
    w.Walk({0, 0, 0}, 0.1f);
    EXPECT_NEAR(w.feet().x, -0.2f, 0.05f);
}
