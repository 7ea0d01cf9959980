#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/host/DesktopHost.h"
#include "platform/host/ScriptedHost.h"

namespace {

using engine::DesktopHost;
using engine::HostMessage;
using engine::ScriptedHost;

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
        if (m.method == "onVideoShow") host.Post("onVideoComplete");
    });
    EXPECT_EQ(got, (std::vector<std::string>{"onVideoShow", "onRetrurnBtnStr"}));
    EXPECT_EQ(Deliver(host), (std::vector<std::string>{"onVideoComplete"}));
    EXPECT_TRUE(Deliver(host).empty());
}

TEST(HostQueueTest, PostAfterWaitsThatManyDeliveries) {
    ScriptedHost host;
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

class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("eggborn_host_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        settings.analyticsPath = (dir / "nested" / "analytics.jsonl").string();
        settings.adLevel = 2;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::unique_ptr<DesktopHost> Make() {
        auto host = std::make_unique<DesktopHost>(settings);
        host->SetLogSink([this](const std::string& l) { log.push_back(l); });
        host->SetClock([this] { return now; });
        return host;
    }
    std::filesystem::path dir;
    engine::HostSettings settings;
    std::vector<std::string> log;
    double now = 0;
};

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsJsonLines) {
    {
        auto hostPtr = Make();
        DesktopHost& host = *hostPtr;
        host.CallStatic("onEvent", {"enterGame"});
        host.CallStatic("onEvent", {"level5"});
    }
    auto again = Make();
    again->CallStatic("onEvent", {"say \"hi\""});

    std::ifstream in(settings.analyticsPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    const char* events[] = {"enterGame", "level5", "say \"hi\""};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(lines[i].rfind("{\"t\":", 0), 0u);  // the time comes first
        const auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j.size(), 2u);
        EXPECT_EQ(j.at("event"), events[i]);
        EXPECT_TRUE(std::regex_match(j.at("t").get<std::string>(), iso));
    }
}

TEST_F(DesktopHostTest, DefaultAnalyticsPathFollowsXdgStateHome) {
    const char* old = std::getenv("XDG_STATE_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_STATE_HOME", "/tmp/state", 1);
    EXPECT_EQ(engine::DefaultAnalyticsPath(), "/tmp/state/eggborn/analytics.jsonl");
    unsetenv("XDG_STATE_HOME");
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(engine::DefaultAnalyticsPath(),
              std::string(std::getenv("HOME")) + "/.local/state/eggborn/analytics.jsonl");
    if (old) setenv("XDG_STATE_HOME", saved.c_str(), 1);
}

TEST_F(DesktopHostTest, AnswersAdLevelToastsAndExit) {
    auto hostPtr = Make();
    DesktopHost& host = *hostPtr;
    EXPECT_EQ(host.CallInt("getGGtype"), 2);
    EXPECT_THROW(host.CallInt("getSomething"), engine::HostError);

    now = 1.0;
    host.CallStatic("androidToast", {"成功获得奖励"});
    now = 2.5;
    host.CallStatic("androidToast", {"second"});
    ASSERT_EQ(host.Toasts().size(), 2u);
    EXPECT_EQ(host.Toasts()[0].text, "成功获得奖励");
    EXPECT_DOUBLE_EQ(host.Toasts()[0].time, 1.0);
    now = 3.2;  // the first has gone after two seconds
    auto visible = host.VisibleToasts(now);
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].text, "second");

    bool closed = false;
    host.SetExitHandler([&] { closed = true; });
    host.CallStatic("exitGame", {});
    EXPECT_TRUE(closed);
    EXPECT_TRUE(host.ExitRequested());
}

TEST_F(DesktopHostTest, VideoIsShownThenCompletedOnTheNextFrame) {
    auto hostPtr = Make();
    DesktopHost& host = *hostPtr;
    host.CallStatic("showVideo", {});
    EXPECT_EQ(Deliver(host), (std::vector<std::string>{"onVideoShow"}));
    EXPECT_EQ(Deliver(host), (std::vector<std::string>{"onVideoComplete"}));
    EXPECT_TRUE(Deliver(host).empty());
}

TEST_F(DesktopHostTest, PhonePagesAreLoggedAndGameCenterAnswers) {
    auto hostPtr = Make();
    DesktopHost& host = *hostPtr;
    host.CallStatic("haoping", {});
    host.CallStatic("yszc", {});
    host.CallStatic("more", {});
    host.CallStatic("slts", {12, engine::HostArg::NullString()});
    host.CallStatic("enterVivoGameCenter", {});
    EXPECT_EQ(log.size(), 5u);
    EXPECT_NE(log[3].find("slts(12, null)"), std::string::npos);
    EXPECT_EQ(Deliver(host), (std::vector<std::string>{"enterVivoGameCenterSucccess"}));
    EXPECT_THROW(host.CallStatic("noSuchMethod", {}), engine::HostError);
}

TEST_F(DesktopHostTest, BannerAndNativeStatesAndAdCounts) {
    auto hostPtr = Make();
    DesktopHost& host = *hostPtr;
    EXPECT_FALSE(host.BannerVisible());
    host.CallStatic("showBanner", {});
    EXPECT_TRUE(host.BannerVisible());
    host.CallStatic("hideBanner", {});
    EXPECT_FALSE(host.BannerVisible());
    host.CallStatic("showNative", {1, 2, 3});
    EXPECT_TRUE(host.NativeVisible());
    host.CallStatic("hideNative", {});
    EXPECT_FALSE(host.NativeVisible());
    host.CallStatic("showInsertIdIndex", {0});
    host.CallStatic("showInsertId", {"abc"});
    host.CallStatic("showInsertSzie", {3});
    host.CallStatic("FullScreenVideo", {});
    EXPECT_EQ(host.InterstitialCount(), 3);
    EXPECT_EQ(host.FullScreenVideoCount(), 1);
    host.CallStatic("showNativeImage_self", {});
    EXPECT_TRUE(Deliver(host).empty());  // no native inventory on the desktop: no answer
}

TEST(HostSettingsTest, MarketNames) {
    EXPECT_EQ(engine::MarketFromName("EN"), 0);
    EXPECT_EQ(engine::MarketFromName("cn"), 1);
    EXPECT_EQ(engine::MarketFromName("App"), 2);
    EXPECT_EQ(engine::MarketFromName("US"), -1);
}

}  // namespace

// Delivery between frames to the object named as the receiver.
#include "platform/host/HostSystem.h"
#include "platform/object/GameObject.h"

namespace {

struct Receiver : engine::Component {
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
    engine::SetHost(nullptr);
    EXPECT_NO_THROW(engine.Step());
}

}  // namespace

namespace {

TEST(HostSystemTest, DesktopHostIsInstalledForTheRunAndItsExitQuits) {
    engine::Engine engine;
    engine::HostSettings settings;
    settings.adLevel = 2;
    settings.market = 1;
    settings.analyticsPath = "/tmp/eggborn_host_install/analytics.jsonl";
    {
        engine::DesktopHost& host = engine::InstallDesktopHost(engine, settings, "ADManager");
        EXPECT_EQ(engine::CurrentDesktopHost(), &host);
        EXPECT_EQ(engine::CurrentHostSettings().market, 1);
        EXPECT_EQ(engine::Host().CallInt("getGGtype"), 2);
        host.SetLogSink([](const std::string&) {});
        engine::Host().CallStatic("exitGame", {});
        EXPECT_TRUE(engine.quitRequested());
    }
}

}  // namespace
