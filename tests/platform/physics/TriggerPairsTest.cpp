/*
 * Steps a PhysicsWorld by hand and checks the trigger notices it gives its sink: which pairs
 * enter, stay or exit, in what order and on which step. All tests but one go through TriggerLog,
 * which names the colliders, turns notices into text and hands back the lines of one step. A test
 * moves, switches or destroys a collider between steps, then compares the next step's lines with
 * the expected list. Two tests swap in their own sink, so that a handler changes the world while
 * notices are still being delivered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

// Records trigger notices as "Enter a-b" with the owners' names.
struct TriggerLog {
    PhysicsWorld world;
    std::vector<std::string> log;
    std::vector<std::string> names;  // owner = index + 1 into names

    // The sink holds `this`, so the log has to stay where it was built; a copy's world would still
    // report to the first object.
    TriggerLog() {
        world.SetTriggerSink([this](const TriggerEvent& e) {
            const char* p = e.phase == TriggerPhase::Enter  ? "Enter "
                            : e.phase == TriggerPhase::Stay ? "Stay "
                                                            : "Exit ";
            log.push_back(p + Name(e.ownerA) + "-" + Name(e.ownerB));
        });
    }
    // Owners count from 1, so owner 1 is names[0]. A null owner would wrap below zero, hence
    // colliders in this world are made through Add.
    std::string Name(void* owner) const { return names[reinterpret_cast<std::size_t>(owner) - 1]; }
    ColliderId Add(ColliderDesc d, const std::string& name) {
        names.push_back(name);
        // The name is pushed first, so the size is already this collider's 1-based number and is
        // never null.
        d.owner = reinterpret_cast<void*>(names.size());
        return world.Create(d);
    }
    std::vector<std::string> Step() {
        // Clearing first leaves just the notices of this step. Notices that come between steps, as
        // from Destroy, must be read from `log` before the next call.
        log.clear();
        world.Step(kStep);
        return log;
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(TriggerPairs, EnterStayExitAsAColliderPassesThrough) {
    TriggerLog t;
    t.Add(Box({0, 0, 0}, {2, 2, 2}, 0, true), "zone");
    ColliderId ball = t.Add(Sphere({-3, 0, 0}, 0.5f), "ball");
    EXPECT_EQ(t.Step(), Log{});
    // The ball now reaches x = -0.7, past the zone's face at -1; at -3 its edge was at -2.5, well
    // outside.
    t.world.SetPose(ball, {-1.2f, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(t.Step(), Log{"Enter zone-ball"});
    EXPECT_EQ(t.Step(), Log{"Stay zone-ball"});
    // A move that ends inside the same zone is still a Stay, not a new Enter.
    t.world.SetPose(ball, {0.5f, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(t.Step(), Log{"Stay zone-ball"});
    t.world.SetPose(ball, {1.6f, 0, 0}, glm::quat(1, 0, 0, 0));  // just clear of the box's face
    EXPECT_EQ(t.Step(), Log{"Exit zone-ball"});
    EXPECT_EQ(t.Step(), Log{});
}

TEST(TriggerPairs, ResolvedPairsKeepStayingWhileNothingMoves) {
    TriggerLog t;
    t.Add(Box({0, 0, 0}, {4, 4, 4}, 0, true), "zone");
    t.Add(Box({1, 0, 0}, {1, 1, 1}), "crate");
    EXPECT_EQ(t.Step(), Log{"Enter zone-crate"});
    // Nothing has moved since the first step, yet the overlap must be reported again on each one.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.Step(), Log{"Stay zone-crate"});
}

TEST(TriggerPairs, TwoTriggersMakeOnePairAndTwoSolidsNone) {
    TriggerLog t;
    t.Add(Sphere({0, 0, 0}, 1, 0, true), "mouth");
    t.Add(Sphere({1.5f, 0, 0}, 1, 0, true), "corpse");
    t.Add(Sphere({0, 0, 1}, 0.2f), "pebble");
    t.Add(Box({0, 0, 1}, {1, 1, 1}), "rock");  // touches the pebble: two solids, no notice
    // Mouth and corpse overlap (centres 1.5 apart, radii 1 + 1) and give one line, not one per
    // trigger. The corpse misses the other two: the pebble is about 1.8 away with radii adding to
    // 1.2, and the rock's nearest edge is about 1.12 away with radius 1.
    EXPECT_EQ(t.Step(), (Log{"Enter mouth-corpse", "Enter mouth-pebble", "Enter mouth-rock"}));
}

// Every way a collider stops counting delivers one Exit on the next step, and the pair does not
// come back by itself.
TEST(TriggerPairs, ExitWhenTheColliderIsSwitchedOffOrMadeSolidOrDestroyed) {
    struct Case {
        const char* name;
        void (*act)(PhysicsWorld&, ColliderId zone, ColliderId ball);
        // True when the Exit comes inside the call itself, as with Destroy; false when it waits
        // for the next Step.
        bool deliveredAtOnce;
    };
    const Case cases[] = {
        {"ball off", [](PhysicsWorld& w, ColliderId, ColliderId b) { w.SetEnabled(b, false); }, false},
        {"zone off", [](PhysicsWorld& w, ColliderId z, ColliderId) { w.SetEnabled(z, false); }, false},
        {"zone solid", [](PhysicsWorld& w, ColliderId z, ColliderId) { w.SetTrigger(z, false); }, false},
        {"ball destroyed", [](PhysicsWorld& w, ColliderId, ColliderId b) { w.Destroy(b); }, true},
        {"zone destroyed", [](PhysicsWorld& w, ColliderId z, ColliderId) { w.Destroy(z); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerLog t;
        ColliderId zone = t.Add(Box({0, 0, 0}, {2, 2, 2}, 0, true), "zone");
        ColliderId ball = t.Add(Sphere({0, 0, 0}, 0.5f), "ball");
        EXPECT_EQ(t.Step(), Log{"Enter zone-ball"});
        // Drops the Enter, so that whatever is in the log after `act` was delivered by `act`.
        t.log.clear();
        c.act(t.world, zone, ball);
        if (c.deliveredAtOnce) {
            EXPECT_EQ(t.log, Log{"Exit zone-ball"});
            EXPECT_EQ(t.Step(), Log{});
        } else {
            EXPECT_EQ(t.log, Log{});
            EXPECT_EQ(t.Step(), Log{"Exit zone-ball"});
        }
        EXPECT_EQ(t.Step(), Log{});
    }
}

TEST(TriggerPairs, SwitchedBackOnReEnters) {
    TriggerLog t;
    t.Add(Box({0, 0, 0}, {2, 2, 2}, 0, true), "zone");
    ColliderId ball = t.Add(Sphere({0, 0, 0}, 0.5f), "ball");
    t.Step();
    t.world.SetEnabled(ball, false);
    // Off and on again between two steps does not cancel out: the old pair ends and a new one
    // begins, with the Exit first.
    t.world.SetEnabled(ball, true);
    EXPECT_EQ(t.Step(), (Log{"Exit zone-ball", "Enter zone-ball"}));
    EXPECT_EQ(t.Step(), Log{"Stay zone-ball"});
}

TEST(TriggerPairs, LayerChangeLeavesThenEntersAgainOnTheNewLayer) {
    TriggerLog t;
    t.Add(Box({0, 0, 0}, {2, 2, 2}, 0, true), "mouth");
    ColliderId body = t.Add(Box({0, 0, 0}, {1, 1, 1}, Layers::NameToLayer("Enemy")), "body");
    t.Step();
    t.world.SetLayer(body, Layers::NameToLayer("EnemyDie"));
    // The shapes still overlap, but a new layer ends the pair and starts it afresh within one
    // step.
    EXPECT_EQ(t.Step(), (Log{"Exit mouth-body", "Enter mouth-body"}));
    EXPECT_EQ(t.world.Layer(body), Layers::NameToLayer("EnemyDie"));
    EXPECT_EQ(t.Step(), Log{"Stay mouth-body"});
}

TEST(TriggerPairs, DestroyAfterDisableStillDeliversOneExitAtOnce) {
    TriggerLog t;
    t.Add(Box({0, 0, 0}, {2, 2, 2}, 0, true), "zone");
    ColliderId ball = t.Add(Sphere({0, 0, 0}, 0.5f), "ball");
    t.Step();
    t.log.clear();
    t.world.SetEnabled(ball, false);
    // Disabling leaves an Exit owed to the next step; Destroy pays it at once, and the step after
    // must not repeat it.
    t.world.Destroy(ball);
    EXPECT_EQ(t.log, Log{"Exit zone-ball"});
    EXPECT_EQ(t.Step(), Log{});
    EXPECT_FALSE(t.world.Exists(ball));
}

TEST(TriggerPairs, ExitOnDestroyReachesTheSinkWhileTheColliderStillExists) {
    PhysicsWorld w;
    ColliderId zone = w.Create(Box({0, 0, 0}, {2, 2, 2}, 0, true));
    ColliderId ball = w.Create(Sphere({0, 0, 0}, 0.5f));
    bool sawBallAlive = false;
    w.SetTriggerSink([&](const TriggerEvent& e) {
        // Handlers may ask about the collider being destroyed, so its id and layer have to stay
        // readable until the Exit has been delivered.
        if (e.phase == TriggerPhase::Exit) sawBallAlive = w.Exists(ball) && w.Layer(ball) == 0;
    });
    w.Step(kStep);
    w.Destroy(ball);
    EXPECT_TRUE(sawBallAlive);
    EXPECT_TRUE(w.Exists(zone));
}

TEST(TriggerPairs, CallbackThatSwitchesAColliderOffSkipsItsLaterNotices) {
    TriggerLog t;
    ColliderId zone = t.Add(Box({0, 0, 0}, {4, 4, 4}, 0, true), "zone");
    t.Add(Sphere({0, 0, 0}, 0.5f), "a");
    t.Add(Sphere({1, 0, 0}, 0.5f), "b");
    PhysicsWorld& w = t.world;
    // Replaces the log's own sink, which would only record; this one also changes the world in the
    // middle of delivery.
    w.SetTriggerSink([&](const TriggerEvent& e) {
        t.log.push_back(std::string(e.phase == TriggerPhase::Enter  ? "Enter "
                                    : e.phase == TriggerPhase::Stay ? "Stay "
                                                                    : "Exit ") +
                        t.Name(e.ownerA) + "-" + t.Name(e.ownerB));
        // The first notice, zone-a, switches the zone off, so the zone-b Enter waiting behind it
        // in the same step must be dropped.
        w.SetEnabled(zone, false);
    });
    EXPECT_EQ(t.Step(), Log{"Enter zone-a"});
    // zone-b was never entered, so it is not left either.
    EXPECT_EQ(t.Step(), Log{"Exit zone-a"});
    EXPECT_EQ(t.Step(), Log{});
}

TEST(TriggerPairs, ReEnterBrokenByAnExitHandlerOwesNoSecondExit) {
    TriggerLog t;
    t.Add(Box({0, 0, 0}, {2, 2, 2}, 0, true), "mouth");
    ColliderId body = t.Add(Box({0, 0, 0}, {1, 1, 1}, Layers::NameToLayer("Enemy")), "body");
    t.Step();
    PhysicsWorld& w = t.world;
    w.SetTriggerSink([&](const TriggerEvent& e) {
        t.log.push_back(e.phase == TriggerPhase::Exit    ? "Exit"
                        : e.phase == TriggerPhase::Enter ? "Enter"
                                                         : "Stay");
        // Runs between the Exit and the Enter that the layer change would bring on the same step.
        if (e.phase == TriggerPhase::Exit) w.SetEnabled(body, false);  // the leave switches the body off
    });
    w.SetLayer(body, Layers::NameToLayer("EnemyDie"));  // leave, and re-enter on the same step
    EXPECT_EQ(t.Step(), Log{"Exit"});
    // The Enter was never delivered, so the world must not count the pair as entered and owe an
    // Exit for it.
    EXPECT_EQ(t.Step(), Log{});
    w.SetEnabled(body, true);
    // Switching the body back on starts a fresh pair, which shows that the dropped Enter left
    // nothing behind.
    EXPECT_EQ(t.Step(), Log{"Enter"});
}

TEST(TriggerPairs, FallingBodyEntersTheTriggerOnTheGround) {
    TriggerLog t;
    t.Add(Terrain({-10, 0, -10}, 20, 11, 0.0f), "Terrain");
    ColliderDesc egg = Sphere({0, 3, 0}, 0.5f, Layers::NameToLayer("Egg"), true);
    egg.motion = Motion::Dynamic;
    ColliderId id = t.Add(egg, "egg");
    bool entered = false;
    // Stops at the first Enter, within 100 steps or 2 s of simulated time, so the height checked
    // below is the one at contact: about 0.5, the radius, over ground at 0.
    for (int i = 0; i < 100 && !entered; ++i)
        for (const auto& line : t.Step()) entered |= line == "Enter Terrain-egg";
    EXPECT_TRUE(entered);
    EXPECT_LT(t.world.Position(id).y, 0.6f);
}
