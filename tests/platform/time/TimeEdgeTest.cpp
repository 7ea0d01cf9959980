// Timed behaviour at its edges: calls made while calls run, waits of no length, tweens whose
// object went away between two frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace engine;

namespace {
struct Holder : Component {};

Sequence WaitThen(std::vector<std::string>& log, float seconds) {
    log.push_back("before");
    co_await WaitForSeconds(seconds);
    log.push_back("after");
}

// Starts its sequence from Update, as game code does.
struct Starter : Component {
    std::vector<std::string>* log = nullptr;
    bool started = false;
    void Update() override {
        if (started) return;
        started = true;
        StartSequence(WaitThen(*log, 0));
    }
};
}  // namespace

TEST(TimeEdges, CallsMadeByCallsWaitForTheNextFrame) {
    Engine engine;
    std::vector<std::string> log;
    engine.scheduler().After(0, [&] {
        log.push_back("game");
        engine.scheduler().After(
            0, [&] { log.push_back("real, asked by game"); }, true);
        engine.scheduler().After(0, [&] { log.push_back("game, asked by game"); });
    });
    engine.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"game"}));
    engine.Step(1);
    EXPECT_EQ(log.size(), 3u);
}

TEST(TimeEdges, InvokesDueInOneFrameRunInDueOrder) {
    Engine engine;
    auto* c = GameObject::Create("O")->AddComponent<Holder>();
    std::vector<std::string> log;
    for (const char* name : {"Late", "Early", "Middle"})
        c->RegisterOperation(name, std::function<void()>([&log, name] { log.push_back(name); }));
    c->Invoke("Late", 0.3f);
    c->Invoke("Early", 0.1f);
    c->Invoke("Middle", 0.2f);
    engine.Frame(0.33f);  // a hitch: all three fall due in one frame
    EXPECT_EQ(log, (std::vector<std::string>{"Early", "Middle", "Late"}));
}

TEST(TimeEdges, AZeroWaitLastsUntilTheNextFrame) {
    Engine engine;
    std::vector<std::string> log;
    GameObject::Create("S")->AddComponent<Starter>()->log = &log;
    engine.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    engine.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST(TimeEdges, KillingATweenWhoseObjectIsGoneEndsItQuietly) {
    Engine engine;
    GameObject* go = GameObject::Create("T");
    bool completed = false;
    Tween t = DOMove(go->transform(), {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    engine.Step(2);
    GameObject::Destroy(go);
    engine.Step(1);  // the object is deleted at the end of this frame, before the tween sees it gone
    t.Kill(true);    // as a component's Update of the next frame would
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
}
