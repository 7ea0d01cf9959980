/*
 * Pins down the rules of the message bus and of the callback lists handlers are given as.
 * Listeners are kept by event name, the first one fixes the name's signature, and a broadcast
 * calls them in the order they were added. Several tests change the bus from inside a handler, to
 * show which list a running broadcast works through. The bus is static, so the fixture clears it
 * around each test; handlers write to a log or a counter that the test then compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Messenger.h"

namespace {

class MessengerTest : public ::testing::Test {
  protected:
    void SetUp() override { Messenger::ClearAllDelegate(); }
    // The handlers capture the fixture or locals by reference, so none may stay on the bus once
    // the test ends.
    void TearDown() override { Messenger::ClearAllDelegate(); }
    std::vector<std::string> log;
};

TEST_F(MessengerTest, BroadcastWithoutSubscribersDoesNothing) {
    EXPECT_NO_THROW(Messenger::Broadcast("BossComing"));
    EXPECT_NO_THROW(Messenger::Broadcast<float>("UpdatePlayerExp", 3.0f));
    // Broadcasting a name does not register it.
    EXPECT_FALSE(Messenger::HasEvent("BossComing"));
}

TEST_F(MessengerTest, HandlersRunInSubscriptionOrderWithArguments) {
    Messenger::AddListener<int, std::string, bool>("Probe", [&](int i, std::string s, bool b) {
        log.push_back("a" + std::to_string(i) + s + (b ? "t" : "f"));
    });
    Messenger::AddListener<int, std::string, bool>(
        "Probe", [&](int i, std::string s, bool) { log.push_back("b" + std::to_string(i) + s); });
    Messenger::Broadcast<int, std::string, bool>("Probe", 7, "x", true);
    EXPECT_EQ(log, (std::vector<std::string>{"a7xt", "b7x"}));
}

TEST_F(MessengerTest, SubscribingTwiceCallsTwice) {
    int calls = 0;
    // The same callback object is added twice on purpose: the bus does not weed out duplicates.
    CallBackDelegate::Callback<> handler = [&] { ++calls; };
    Messenger::AddListener("UpdateCoin", handler);
    Messenger::AddListener("UpdateCoin", handler);
    Messenger::Broadcast("UpdateCoin");
    EXPECT_EQ(calls, 2);
}

// A broadcast reaches handlers only when its signature is exactly theirs; otherwise it is ignored.
TEST_F(MessengerTest, BroadcastOfAnotherSignatureIsIgnored) {
    int calls = 0;
    Messenger::AddListener<bool>("CanEat", [&](bool) { ++calls; });
    Messenger::AddListener<float>("UpdatePlayerExp", [&](float) { ++calls; });
    Messenger::AddListener("UpdateCoin", [&] { ++calls; });

    EXPECT_NO_THROW(Messenger::Broadcast("CanEat"));
    // An int would convert to bool in a plain call, but signatures are matched by type, without
    // conversion. The same holds for int and double against float below.
    EXPECT_NO_THROW(Messenger::Broadcast<int>("CanEat", 1));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_NO_THROW((Messenger::Broadcast<bool, bool>("CanEat", true, true)));
    EXPECT_NO_THROW(Messenger::Broadcast<int>("UpdatePlayerExp", 5));
    EXPECT_NO_THROW(Messenger::Broadcast<double>("UpdatePlayerExp", 5.0));
    EXPECT_NO_THROW(Messenger::Broadcast<bool>("UpdateCoin", true));
    EXPECT_EQ(calls, 0);

    Messenger::Broadcast<bool>("CanEat", true);
    Messenger::Broadcast<float>("UpdatePlayerExp", 5.0f);
    Messenger::Broadcast("UpdateCoin");
    EXPECT_EQ(calls, 3);
}

TEST_F(MessengerTest, AddingHandlerOfAnotherSignatureThrowsAndKeepsEntry) {
    int calls = 0;
    Messenger::AddListener<bool>("CanEat", [&](bool) { ++calls; });
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*add)();
    };
    const Case cases[] = {
        {"no arguments", [] { Messenger::AddListener("CanEat", [] {}); }},
        {"int", [] { Messenger::AddListener<int>("CanEat", [](int) {}); }},
        {"two bools", [] { Messenger::AddListener<bool, bool>("CanEat", [](bool, bool) {}); }},
        {"const bool&", [] { Messenger::AddListener<const bool&>("CanEat", [](const bool&) {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.add(), ListenerException);
        // The refused handler was not added, and the one already there stays.
        EXPECT_EQ(Messenger::ListenerCount("CanEat"), 1u);
    }
    Messenger::Broadcast<bool>("CanEat", false);
    EXPECT_EQ(calls, 1);
}

TEST_F(MessengerTest, EventNamesAreCaseSensitive) {
    int calls = 0;
    Messenger::AddListener("UpdateCoin", [&] { ++calls; });
    // If names were compared without regard to case, this add would throw for its other signature.
    // The broadcast without arguments below then finds a name that takes an int and is ignored.
    Messenger::AddListener<int>("updatecoin", [&](int) { ++calls; });  // another name, another signature
    Messenger::Broadcast("updatecoin");
    EXPECT_EQ(calls, 0);
    Messenger::Broadcast("UpdateCoin");
    EXPECT_EQ(calls, 1);
}

TEST_F(MessengerTest, ClearAllDelegateForgetsEverything) {
    int calls = 0;
    Messenger::AddListener<float>("UpdatePlayerExp", [&](float) { ++calls; });
    Messenger::ClearAllDelegate();
    Messenger::Broadcast<float>("UpdatePlayerExp", 1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Messenger::HasEvent("UpdatePlayerExp"));
    // After a clear the name may take another signature.
    EXPECT_NO_THROW(Messenger::AddListener("UpdatePlayerExp", [&] { ++calls; }));
}

TEST_F(MessengerTest, HandlerAddedDuringBroadcastWaitsForNextBroadcast) {
    Messenger::AddListener("Grow", [&] {
        log.push_back("first");
        // Runs on every broadcast, so the second one adds another "late", which again has to wait:
        // the log then shows "late" once, not twice.
        Messenger::AddListener("Grow", [&] { log.push_back("late"); });
    });
    Messenger::Broadcast("Grow");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    Messenger::Broadcast("Grow");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

// Traced from 1: outer1 is logged, and the nested broadcast of 0 runs to its end at once, giving
// outer0 and inner. Only then does the outer handler go on to its own Inner broadcast, which gives
// the last inner.
TEST_F(MessengerTest, ReentrantBroadcastRunsNestedHandlersInline) {
    Messenger::AddListener<int>("Outer", [&](int n) {
        log.push_back("outer" + std::to_string(n));
        if (n > 0) Messenger::Broadcast<int>("Outer", n - 1);
        Messenger::Broadcast("Inner");
    });
    Messenger::AddListener("Inner", [&] { log.push_back("inner"); });
    Messenger::Broadcast<int>("Outer", 1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "outer0", "inner", "inner"}));
}

// The broadcast under way keeps the list it started with, so "second" still runs after the clear.
// The later broadcasts find no listeners, so the log stays at two entries.
TEST_F(MessengerTest, ClearDuringBroadcastFinishesCurrentListOnly) {
    int later = 0;
    Messenger::AddListener("Leave", [&] {
        log.push_back("clear");
        Messenger::ClearAllDelegate();
    });
    Messenger::AddListener("Leave", [&] { log.push_back("second"); });
    Messenger::AddListener("Other", [&] { ++later; });
    Messenger::Broadcast("Leave");
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "second"}));
    Messenger::Broadcast("Other");
    Messenger::Broadcast("Leave");
    EXPECT_EQ(later, 0);
    EXPECT_EQ(log.size(), 2u);
}

TEST(CallbackTest, CombinedListCallsInOrderAndKeepsDuplicates) {
    std::vector<int> seen;
    struct Target {
        std::vector<int>* seen;
        // Multiplying by ten tells calls through the bound method apart from those through the
        // lambda.
        void Note(int v) { seen->push_back(v * 10); }
    } target{&seen};
    CallBackDelegate::Callback<int> a = [&](int v) { seen.push_back(v); };
    CallBackDelegate::Callback<int> bound = CallBackDelegate::Callback<int>::Bind(&target, &Target::Note);
    CallBackDelegate::Callback<int> all = a + bound;
    // Adding the same callback again lengthens the list to three. Calling it with 2 gives 2 from
    // the lambda, then 20 twice from the bound method.
    all += bound;
    all(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 20}));
    EXPECT_EQ(all.size(), 3u);

    // An empty callback tests as false, yet calling it does nothing and does not throw.
    CallBackDelegate::Callback<> none;
    EXPECT_FALSE(none);
    EXPECT_NO_THROW(none());
}

}  // namespace
