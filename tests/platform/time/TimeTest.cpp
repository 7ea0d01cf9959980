// Delayed calls, invokes, sequences, tweens and randomness.
#include <gtest/gtest.h>

#include <map>

#include "platform/engine/Engine.h"
#include "platform/random/Random.h"

using namespace engine;

namespace {
struct Host : Component {};

// The coroutine keeps only a reference to log, so the vector must outlive each resumption. It
// waits once by time and once by frame count, which lets the tests check both kinds of wait in one
// run.
Sequence Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await WaitForSeconds(0.5f);
    log.push_back("after 0.5 s");
    co_await WaitFrames(2);
    log.push_back("after 2 frames");
}

// Awaiting Steps runs it as part of this sequence: its first entry follows "outer" at once, and
// "outer end" comes in the same frame as its last one.
Sequence Outer(std::vector<std::string>& log) {
    log.push_back("outer");
    co_await Steps(log);
    log.push_back("outer end");
}
}  // namespace

TEST(Scheduling, DelayedCallsRunInOrderAndSkipGoneOwners) {
    Engine engine;
    std::vector<int> order;
    auto* owner = GameObject::Create("O")->AddComponent<Host>();
    engine.scheduler().After(0.2f, [&] { order.push_back(2); });
    engine.scheduler().After(0.1f, [&] { order.push_back(1); });
    engine.scheduler().After(0.1f, [&] { order.push_back(11); });
    // Due at 0.1 s like its neighbours, but tied to an owner that is destroyed before the time
    // comes, so 99 must be absent from the order.
    engine.scheduler().After(
        0.1f, [&] { order.push_back(99); }, Ref<Object>(owner));
    GameObject::Destroy(owner->gameObject());
    engine.RunFor(0.3f);
    // Due time decides before the order of asking, which is why 1 precedes 2. Calls due at the
    // same time keep the order they were asked in, so 11 follows 1.
    EXPECT_EQ(order, (std::vector<int>{1, 11, 2}));
}

TEST(Scheduling, RealTimeCallsIgnoreTimeScale) {
    Engine engine;
    int real = 0, game = 0;
    Time::SetTimeScale(0.1f);
    engine.scheduler().After(
        0.5f, [&] { ++real; }, true);
    // At a scale of 0.1 this half second of game time would take 5 s of real time, far more than
    // the steps below give it.
    engine.scheduler().After(0.5f, [&] { ++game; });
    engine.Step(40);  // 0.67 s real, 0.067 s game
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
}

TEST(Scheduling, APauseHoldsGameTimeWhateverTheScaleIsSetTo) {
    Engine engine;
    int real = 0, game = 0;
    engine.scheduler().After(
        0.5f, [&] { ++real; }, true);
    engine.scheduler().After(0.5f, [&] { ++game; });
    Time::SetPaused(true);
    Time::SetTimeScale(0.5f);  // a hit-stop ending during the pause
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // 60 steps are one real second, enough for the real-time call at 0.5 s. Game time must not
    // creep at all, hence the exact comparison with zero.
    engine.Step(60);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    // The scale set meanwhile counts from the end of the pause.
    Time::SetPaused(false);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // At half speed 61 steps give about 0.508 s of game time. With 60 the sum would land on 0.5
    // itself and rounding would decide whether the call runs.
    engine.Step(61);
    EXPECT_EQ(game, 1);
}

TEST(Scheduling, InvokeRepeatingAndCancel) {
    Engine engine;
    auto* c = GameObject::Create("O")->AddComponent<Host>();
    int n = 0;
    c->RegisterOperation("Tick", std::function<void()>([&] { ++n; }));
    c->InvokeRepeating("Tick", 0.1f, 0.25f);
    // The fifth call would come at 1.1 s, beyond this run.
    engine.RunFor(1.0f);  // at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(c->IsInvoking("Tick"));
    c->CancelInvoke("Tick");
    // Without the cancel this second would add calls at 1.1, 1.35, 1.6 and 1.85 and bring n to 8.
    engine.RunFor(1.0f);
    EXPECT_EQ(n, 4);
}

TEST(Sequences, WaitsNestAndStopWhenHidden) {
    Engine engine;
    auto* c = GameObject::Create("O")->AddComponent<Host>();
    std::vector<std::string> log;
    c->StartSequence(Outer(log));
    // Starting a sequence runs it up to its first wait before StartSequence returns, so both
    // entries are there without a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "begin"}));
    engine.RunFor(0.51f);
    EXPECT_EQ(log.back(), "after 0.5 s");
    // The second of these frames ends WaitFrames(2). Steps then finishes and hands control back to
    // Outer, so the last entry is already Outer's.
    engine.Step(2);
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_EQ(engine.scheduler().runningSequences(), 0u);

    log.clear();
    c->StartSequence(Steps(log));
    // Hiding the object ends its sequence for good. Showing it again does not resume the wait, so
    // "begin" stays the only entry.
    c->gameObject()->SetActive(false);
    c->gameObject()->SetActive(true);
    engine.RunFor(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
}

TEST(Sequences, DestroyedOwnerEndsSequenceSafely) {
    Engine engine;
    auto* c = GameObject::Create("O")->AddComponent<Host>();
    std::vector<std::string> log;
    c->StartSequence(Steps(log));
    GameObject::Destroy(c->gameObject());
    engine.RunFor(1.0f);
    // The one entry is "begin", logged inside StartSequence before the object was destroyed.
    EXPECT_EQ(log.size(), 1u);
}

TEST(Tweens, MoveScaleLoopsAndGoneTargets) {
    Engine engine;
    GameObject* go = GameObject::Create("T");
    bool completed = false;
    DOMove(go->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    engine.RunFor(0.5f);
    // Linear easing puts the halfway point at 5. One frame moves the object 10/60, about 0.17, so
    // the tolerance allows for being a frame off.
    EXPECT_NEAR(go->transform().position().x, 5, 0.2);
    engine.RunFor(0.6f);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(go->transform().position().x, 10);

    // Yo-yo twice: out and back.
    DOScale(go->transform(), 2.0f, 0.5f).SetLoops(2, LoopType::Yoyo);
    // This is the end of the outward leg, near scale 2. The way back needs another 0.5 s and must
    // end exactly at the starting scale.
    engine.RunFor(0.5f);
    EXPECT_GT(go->transform().localScale().x, 1.8f);
    engine.RunFor(0.6f);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);

    // Delay, then a tween whose object is destroyed ends quietly.
    bool late = false;
    DOMove(go->transform(), {0, 5, 0}, 0.5f).SetDelay(0.2f).OnComplete([&] { late = true; });
    // The object goes while the tween is still in its delay. The run below outlasts delay and
    // duration together (0.7 s), so a tween that ignored the loss would have completed.
    GameObject::Destroy(go);
    engine.RunFor(1.0f);
    EXPECT_FALSE(late);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST(Tweens, EaseNamesAndKill) {
    bool known = true;
    EXPECT_EQ(EaseByName("OutBack"), Ease::OutBack);
    // An unknown name falls back to OutQuad, and the optional flag is how a caller tells that from
    // a real match.
    EXPECT_EQ(EaseByName("Wobbly", &known), Ease::OutQuad);
    EXPECT_FALSE(known);
    // Curves may overshoot in between, but each must start at 0 and end at 1 or a tween would miss
    // its end value. The loop stops at InOutElastic, so an ease added after it needs a new bound.
    for (int e = 0; e <= static_cast<int>(Ease::InOutElastic); ++e) {
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1), 1);
    }
    Engine engine;
    float v = 0;
    bool done = false;
    Tween t = DOValue(0, 1, 1, [&](float x) { v = x; }).OnComplete([&] { done = true; });
    engine.Step(3);
    // Killing with true finishes the tween early: it sets the end value and runs OnComplete,
    // though only 3 frames of the second have passed.
    t.Kill(true);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(v, 1);
}

TEST(Randomness, RangesAndSeeding) {
    // A fixed seed makes the counts below the same on each run.
    Random::Seed(42);
    std::map<int, int> seen;
    for (int i = 0; i < 6000; ++i) {
        int r = Random::Range(0, 6);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 6);
        seen[r]++;
    }
    EXPECT_EQ(seen.size(), 6u);
    // 6000 draws over 6 values give 1000 each. The standard deviation is about 29, so 150 is
    // roughly five of them.
    for (auto& [k, n] : seen) EXPECT_NEAR(n, 1000, 150) << k;
    // An empty integer range returns its lower bound, although the upper bound is otherwise
    // excluded.
    EXPECT_EQ(Random::Range(3, 3), 3);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(0.85f, 1.15f);
        ASSERT_GE(f, 0.85f);
        ASSERT_LE(f, 1.15f);
    }
    Random::Seed(7);
    int a = Random::Range(0, 1000000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}
