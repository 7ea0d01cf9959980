/*
 * Exercises the one-shot timers of ADManager, which setTimeOut registers and AdvanceFrame counts
 * down. An action is identified by its target and operation, or by a string key, and a second
 * registration is refused with DuplicateTimeOut while the first is pending. The later tests cover
 * actions that register timers while they run, and timers driven by engine steps under a changed
 * time scale.
 */
#include <gtest/gtest.h>

#include "HostBridgeFixture.h"
#include "platform/time/Time.h"

namespace {

// Tick adds 1 and Other adds 100, so the sum tells which of them ran and how often.
struct Counter {
    int runs = 0;
    void Tick() { ++runs; }
    void Other() { runs += 100; }
};

TEST_F(HostBridgeTest, TimerFiresOnceWhenItsTimeHasPassed) {
    ADManager& ad = Make(1, 2);
    Counter c;
    ad.setTimeOut(TimeOutAction(&c, &Counter::Tick), 0.05f);
    ad.AdvanceFrame(0.02f);
    ad.AdvanceFrame(0.02f);
    EXPECT_EQ(c.runs, 0);
    // Two frames make 0.04 s, short of 0.05; the third makes 0.06 and fires the timer.
    ad.AdvanceFrame(0.02f);
    EXPECT_EQ(c.runs, 1);
    ad.AdvanceFrame(1.0f);
    EXPECT_EQ(c.runs, 1);
    EXPECT_EQ(ad.PendingTimeOuts(), 0u);
}

TEST_F(HostBridgeTest, ZeroTimerFiresOnTheNextFrame) {
    ADManager& ad = Make(1, 2);
    Counter c;
    ad.setTimeOut(TimeOutAction(&c, &Counter::Tick), 0.0f);
    EXPECT_EQ(c.runs, 0);
    ad.AdvanceFrame(0.0f);  // a frame of no length still reaches 0
    EXPECT_EQ(c.runs, 1);
}

TEST_F(HostBridgeTest, SameActionTwiceIsRefusedAndKeepsItsTime) {
    ADManager& ad = Make(1, 2);
    Counter c, d;
    ad.setTimeOut(TimeOutAction(&c, &Counter::Tick), 0.1f);
    EXPECT_THROW(ad.setTimeOut(TimeOutAction(&c, &Counter::Tick), 5.0f), DuplicateTimeOut);
    // Another target or another operation is another action.
    EXPECT_NO_THROW(ad.setTimeOut(TimeOutAction(&d, &Counter::Tick), 0.1f));
    EXPECT_NO_THROW(ad.setTimeOut(TimeOutAction(&c, &Counter::Other), 0.1f));
    ad.AdvanceFrame(0.1f);
    // Tick gives 1 and Other gives 100.
    EXPECT_EQ(c.runs, 101);  // the refused registration did not move the pending time to 5 s
    EXPECT_EQ(d.runs, 1);
}

TEST_F(HostBridgeTest, KeyedActionsShareAnIdentity) {
    ADManager& ad = Make(1, 2);
    int runs = 0;
    // Two lambdas cannot be compared, so the key decides identity. The result 1, not 10 or 11,
    // shows that the first callable stayed in place.
    ad.setTimeOut(TimeOutAction("card", [&] { ++runs; }), 0.1f);
    EXPECT_THROW(ad.setTimeOut(TimeOutAction("card", [&] { runs += 10; }), 0.5f), DuplicateTimeOut);
    ad.AdvanceFrame(0.1f);
    EXPECT_EQ(runs, 1);
    // Once fired it may be registered again.
    EXPECT_NO_THROW(ad.setTimeOut(TimeOutAction("card", [&] { runs += 10; }), 0.1f));
}

TEST_F(HostBridgeTest, TimerAddedByARunningActionCountsFromTheNextFrame) {
    ADManager& ad = Make(1, 2);
    std::vector<std::string> order;
    ad.setTimeOut(TimeOutAction("outer",
                                [&] {
                                    order.push_back("outer");
                                    // With a delay of 0 the inner timer would already fire in the
                                    // outer frame if that frame also visited timers added during
                                    // it.
                                    ad.setTimeOut(TimeOutAction("inner", [&] { order.push_back("inner"); }),
                                                  0.0f);
                                }),
                  0.02f);
    ad.AdvanceFrame(0.02f);
    EXPECT_EQ(order, std::vector<std::string>{"outer"});
    ad.AdvanceFrame(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(HostBridgeTest, ActionRegisteringItselfMeetsItsOwnPendingEntry) {
    ADManager& ad = Make(1, 2);
    int runs = 0;
    bool refused = false;
    // Declared before it is assigned because the lambda passes itself on by reference capture.
    std::function<void()> self;
    self = [&] {
        ++runs;
        try {
            // The entry is still pending while its action runs, so the same key is refused here. A
            // repeating timer therefore cannot be built by registering the same key from inside
            // its action.
            ad.setTimeOut(TimeOutAction("self", self), 0.02f);
        } catch (const DuplicateTimeOut&) {
            refused = true;
        }
    };
    ad.setTimeOut(TimeOutAction("self", self), 0.02f);
    ad.AdvanceFrame(0.02f);
    ad.AdvanceFrame(0.02f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(refused);
    // The refused call left nothing behind, and the fired entry was removed after its action
    // ended.
    EXPECT_EQ(ad.PendingTimeOuts(), 0u);
}

}  // namespace

namespace {

TEST_F(HostBridgeTest, TimersCountRealTimeWhateverTheTimeScale) {
    ADManager& ad = Make(0, 2);
    eng->Step(1, 0.0f);
    int runs = 0;
    ad.setTimeOut(TimeOutAction("hit-stop", [&] { ++runs; }), 0.5f);
    for (float scale : {0.0f, 0.1f}) {
        SCOPED_TRACE(scale);
        runs = 0;
        // On the first pass the timer registered above is still pending and a second registration
        // would throw. On the second pass it has fired, so it is registered anew.
        if (ad.PendingTimeOuts() == 0) ad.setTimeOut(TimeOutAction("hit-stop", [&] { ++runs; }), 0.5f);
        engine::Time::SetTimeScale(scale);
        // Four steps of 0.1 s stay below 0.5 s and two more reach 0.6. Scaled time would have
        // advanced by 0 or 0.06 s at most.
        eng->Step(4, 0.1f);
        EXPECT_EQ(runs, 0);
        eng->Step(2, 0.1f);
        EXPECT_EQ(runs, 1);
    }
    // The scale is global state, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
