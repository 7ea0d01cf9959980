#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {
void StepFor(PhysicsWorld& w, int steps) {
    for (int i = 0; i < steps; ++i) w.Step(0.02f);
}
ColliderDesc Dynamic(ColliderDesc d) {
    d.motion = Motion::Dynamic;
    return d;
}
}  // namespace

TEST(RigidBody, FallsAndComesToRestOnTerrainAndOnBoxes) {
    PhysicsWorld w;
    w.Create(Terrain({-20, 0, -20}, 40, 21, 1.0f));  // ground at y = 1
    w.Create(Box({5, 2, 0}, {2, 2, 2}));             // top at y = 3
    ColliderId onGround = w.Create(Dynamic(Sphere({0, 10, 0}, 0.5f)));
    ColliderId onCrate = w.Create(Dynamic(Box({5, 8, 0}, {1, 1, 1})));
    ColliderId fast = w.Create(Dynamic(Sphere({-5, 60, 0}, 0.3f)));
    w.SetVelocity(fast, {0, -50, 0});  // a falling egg near terminal speed must not tunnel
    StepFor(w, 250);
    EXPECT_NEAR(w.Position(onGround).y, 1.5f, 0.05f);
    EXPECT_NEAR(w.Position(onCrate).y, 3.5f, 0.05f);
    EXPECT_NEAR(w.Position(fast).y, 1.3f, 0.05f);
    EXPECT_LT(glm::length(w.Velocity(onGround)), 0.05f);
}

TEST(RigidBody, GravityAndKinematicSwitches) {
    PhysicsWorld w;
    w.Create(Terrain({-20, 0, -20}, 40, 21, 0.0f));
    ColliderId body = w.Create(Dynamic(Sphere({0, 10, 0}, 0.5f)));
    w.SetUseGravity(body, false);
    StepFor(w, 50);
    EXPECT_FLOAT_EQ(w.Position(body).y, 10.0f);
    w.SetUseGravity(body, true);
    StepFor(w, 25);
    float y = w.Position(body).y;
    EXPECT_LT(y, 9.0f);
    w.SetMotion(body, Motion::Kinematic);  // the egg lands and stays put
    StepFor(w, 25);
    EXPECT_FLOAT_EQ(w.Position(body).y, y);
    EXPECT_EQ(w.Velocity(body), glm::vec3(0.0f));
    w.SetMotion(body, Motion::Dynamic);
    StepFor(w, 200);
    EXPECT_NEAR(w.Position(body).y, 0.5f, 0.05f);
}

TEST(RigidBody, TeleportAndShapeCentreKeepTheObjectPose) {
    PhysicsWorld w;
    ColliderDesc d = Dynamic(Box({0, 5, 0}, {1, 1, 1}));
    d.shape.center = {0, 0.5f, 0};
    d.useGravity = false;
    ColliderId id = w.Create(d);
    StepFor(w, 3);
    EXPECT_NEAR(w.Position(id).y, 5.0f, 1e-5f);
    w.SetPose(id, {2, 3, 4}, glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(glm::length(w.Position(id) - glm::vec3(2, 3, 4)), 0.0f, 1e-5f);
    EXPECT_TRUE(w.CheckSphere({2, 3.9f, 4}, 0.05f, LayerMask::All()));  // the box sits above the pivot
}

TEST(RigidBody, KinematicBodyPushesADynamicOne) {
    PhysicsWorld w;
    w.Create(Terrain({-20, 0, -20}, 40, 21, 0.0f));
    ColliderDesc pusher = Box({-2, 0.5f, 0}, {1, 1, 1});
    pusher.motion = Motion::Kinematic;
    ColliderId k = w.Create(pusher);
    ColliderId ball = w.Create(Dynamic(Sphere({0, 0.5f, 0}, 0.5f)));
    StepFor(w, 20);
    for (int i = 0; i < 50; ++i) {
        w.SetPose(k, {-2 + 0.05f * i, 0.5f, 0}, glm::quat(1, 0, 0, 0));
        w.Step(0.02f);
    }
    EXPECT_GT(w.Position(ball).x, 1.0f);
}

TEST(RigidBody, ABodyDroppedIntoAWorldOfRestingCollidersLandsAndIsCarried) {
    // Until the first dynamic body comes, steps only look for contacts; the platform moved by the game
    // all along must still carry what lands on it, and once the body is gone triggers still see moves.
    PhysicsWorld w;
    int enters = 0;
    w.SetTriggerSink([&](const TriggerEvent& e) { enters += e.phase == TriggerPhase::Enter; });
    w.Create(Terrain({-20, 0, -20}, 40, 21, 0.0f));
    ColliderDesc platform = Box({0, 0.5f, 0}, {4, 1, 4});
    platform.motion = Motion::Kinematic;
    ColliderId k = w.Create(platform);
    ColliderId zone = w.Create(Box({0, 5, 0}, {1, 1, 1}, 0, true));
    float x = 0;
    auto glide = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            x += 0.01f;
            w.SetPose(k, {x, 0.5f, 0}, glm::quat(1, 0, 0, 0));
            w.Step(0.02f);
        }
    };
    glide(20);
    ColliderId box = w.Create(Dynamic(Box({x, 3, 0}, {1, 1, 1})));
    glide(100);
    EXPECT_NEAR(w.Position(box).y, 1.5f, 0.05f);
    EXPECT_GT(w.Position(box).x, 0.6f);  // it started at 0.2 and rides along (the platform moved 1 m)
    EXPECT_NEAR(w.Velocity(box).x, 0.5f, 0.1f);
    w.Destroy(box);
    glide(5);
    EXPECT_EQ(enters, 0);
    w.SetPose(zone, {x, 1.2f, 0}, glm::quat(1, 0, 0, 0));
    w.Step(0.02f);
    EXPECT_EQ(enters, 1);
}
