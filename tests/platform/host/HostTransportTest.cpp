/*
 * Checks how messages from a host platform are queued and delivered, first on the queue alone
 * through ScriptedHost, then through HostSystem inside a stepping engine. In the queue tests each
 * DeliverPending call stands for one frame. The engine test routes the same kind of messages to
 * operations a component registered on the object named ADManager. The host given to SetHost is
 * shared state, so the test that sets a local ScriptedHost clears it again before that host goes
 * out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/host/HostTransport.h"
#include "platform/host/ScriptedHost.h"

namespace {

using engine::HostMessage;
using engine::ScriptedHost;

// Flattens each message of one delivery to "method" or "method:arg"; an absent argument adds no
// colon.
std::vector<std::string> Deliver(engine::HostTransport& host) {
    std::vector<std::string> got;
    host.DeliverPending([&](const HostMessage& m) { got.push_back(m.method + (m.arg ? ":" + *m.arg : "")); });
    return got;
}

TEST(HostQueueTest, DeliversInOrderAndPostsDuringDeliveryWaitForNextFrame) {
    ScriptedHost host;
    host.Post("onVideoShow");
    host.Post("onRetrurnBtnStr", "clickBnText,Open;");
    std::vector<std::string> got;
    host.DeliverPending([&](const HostMessage& m) {
        got.push_back(m.method);
        // A post made inside a handler must not join the batch being delivered, or a handler that
        // keeps posting could hold up the frame forever.
        if (m.method == "onVideoShow") host.Post("onVideoComplete");
    });
    EXPECT_EQ(got, (std::vector<std::string>{"onVideoShow", "onRetrurnBtnStr"}));
    EXPECT_EQ(Deliver(host), (std::vector<std::string>{"onVideoComplete"}));
    EXPECT_TRUE(Deliver(host).empty());
}

TEST(HostQueueTest, PostAfterWaitsThatManyDeliveries) {
    ScriptedHost host;
    // With a wait of 2 the first two deliveries pass it by and the third hands it over.
    host.PostAfter("late", std::nullopt, 2);
    host.Post("now");
    EXPECT_EQ(Deliver(host), (std::vector<std::string>{"now"}));
    EXPECT_TRUE(Deliver(host).empty());
    EXPECT_EQ(Deliver(host), (std::vector<std::string>{"late"}));
}

TEST(HostQueueTest, ThrowingHandlerKeepsTheRestQueued) {
    ScriptedHost host;
    host.Post("a");
    host.Post("b");
    host.Post("c");
    // The message whose handler threw counts as consumed: "a" is not delivered again.
    EXPECT_THROW(host.DeliverPending([](const HostMessage& m) {
        if (m.method == "a") throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_EQ(Deliver(host), (std::vector<std::string>{"b", "c"}));
}

TEST(ScriptedHostTest, RecordsCallsAndFailsUnreachableMethods) {
    ScriptedHost host;
    host.SetInt("getGGtype", 2);
    EXPECT_EQ(host.CallInt("getGGtype"), 2);
    host.CallStatic("slts", {7, engine::HostArg::NullString()});
    host.Unreachable("haoping");
    EXPECT_THROW(host.CallStatic("haoping", {}), engine::HostError);
    // The call that threw is recorded too.
    ASSERT_EQ(host.calls().size(), 3u);
    EXPECT_TRUE(host.calls()[0].instanceCall);
    EXPECT_EQ(host.calls()[1].args, (std::vector<engine::HostArg>{7, engine::HostArg::NullString()}));
    EXPECT_TRUE(host.calls()[1].args[1].isNull());
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"getGGtype", "slts", "haoping"}));
}

TEST(HostTest, NoHostSetThrows) {
    engine::SetHost(nullptr);
    EXPECT_FALSE(engine::HasHost());
    EXPECT_THROW(engine::Host(), engine::HostError);
}

}  // namespace

// Delivery between frames to the object named as the receiver.
#include "platform/host/HostSystem.h"
#include "platform/object/GameObject.h"

namespace {

struct Receiver : engine::Component {
    // Set only after AddComponent; the lambdas registered in Awake read it when a message arrives,
    // not before.
    std::vector<std::string>* seen = nullptr;
    void Awake() override {
        RegisterOperation("onVideoShow", [this] { seen->push_back("show"); });
        RegisterOperation("onRetrurnBtnStr", [this](const std::string& s) { seen->push_back("str:" + s); });
    }
};

TEST(HostSystemTest, DeliversToTheActiveReceiverInTheEarlyPhase) {
    engine::Engine engine;
    engine.AddSystem<engine::HostSystem>("ADManager");
    ScriptedHost host;
    engine::SetHost(&host);
    std::vector<std::string> seen;
    engine::GameObject* go = engine::GameObject::Create("ADManager");
    go->AddComponent<Receiver>()->seen = &seen;

    host.Post("onVideoShow");
    host.Post("onRetrurnBtnStr", "clickBnText,Open;");
    EXPECT_TRUE(seen.empty());  // nothing before the next frame
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"show", "str:clickBnText,Open;"}));

    go->SetActive(false);  // an inactive receiver is not found: the message is dropped
    host.Post("onVideoShow");
    engine.Step();
    go->SetActive(true);
    engine.Step();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(host.PendingCount(), 0u);
    // A step without a host must pass quietly, although Host() throws then.
    engine::SetHost(nullptr);
    EXPECT_NO_THROW(engine.Step());
}

}  // namespace
