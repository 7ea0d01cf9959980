#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "host/desktop/DesktopHost.h"
#include "platform/engine/Engine.h"
#include "platform/host/HostTransport.h"

namespace {

// Runs one delivery and flattens each message to "method" or "method:arg", so that a test can
// compare plain strings. The argument is optional and is read only when present. Each call stands
// for one frame, which matters for answers spread over several frames.
std::vector<std::string> Deliver(engine::HostTransport& host) {
    std::vector<std::string> got;
    host.DeliverPending(
        [&](const engine::HostMessage& m) { got.push_back(m.method + (m.arg ? ":" + *m.arg : "")); });
    return got;
}

class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests do not share a directory, and
        // leftovers of an aborted run are removed before use.
        dir =
            std::filesystem::temp_directory_path() /
            ("eggborn_host_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        // The "nested" directory is not created here; the host has to create the missing parents
        // before it writes.
        settings.analyticsPath = (dir / "nested" / "analytics.jsonl").string();
        settings.adLevel = 2;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The callbacks capture the fixture, so a host must not outlive it. Because the clock reads
    // the member at each call, a test moves time by assigning now.
    std::unique_ptr<DesktopHost> Make() {
        auto host = std::make_unique<DesktopHost>(settings);
        host->SetLogSink([this](const std::string& l) { log.push_back(l); });
        host->SetClock([this] { return now; });
        return host;
    }
    std::filesystem::path dir;
    HostSettings settings;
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
    // The first host is gone by now, so this one meets an existing file. Three lines at the end
    // show that it appends and does not truncate.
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
        // The order is checked on the raw text because nlohmann::json sorts object keys by
        // default, so the parsed object no longer shows it.
        EXPECT_EQ(lines[i].rfind("{\"t\":", 0), 0u);  // the time comes first
        const auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j.size(), 2u);
        EXPECT_EQ(j.at("event"), events[i]);
        EXPECT_TRUE(std::regex_match(j.at("t").get<std::string>(), iso));
    }
}

TEST_F(DesktopHostTest, DefaultAnalyticsPathFollowsXdgStateHome) {
    const char* old = std::getenv("XDG_STATE_HOME");
    // Copied because the pointer from getenv may become invalid once the environment is changed.
    const std::string saved = old ? old : "";
    setenv("XDG_STATE_HOME", "/tmp/state", 1);
    EXPECT_EQ(DefaultAnalyticsPath(), "/tmp/state/eggborn/analytics.jsonl");
    unsetenv("XDG_STATE_HOME");
    // Guarantees that HOME is set, since building a std::string from a null getenv result further
    // down would be undefined.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(DefaultAnalyticsPath(),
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
    // At 3.2 the first toast is 2.2 s old and the second, shown at 2.5, is 0.7 s old.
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
    // The completion needs a second delivery; handing out both messages in one would fail the
    // check above.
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
    // Index 3 is the fourth call. A null string argument is logged as null, which keeps it
    // distinct from an empty string.
    EXPECT_NE(log[3].find("slts(12, null)"), std::string::npos);
    // Of the five calls only the game center one queues an answer; the others leave just a log
    // line.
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
    // The three interstitial calls share one counter whatever their argument, while full-screen
    // video is counted apart.
    EXPECT_EQ(host.InterstitialCount(), 3);
    EXPECT_EQ(host.FullScreenVideoCount(), 1);
    host.CallStatic("showNativeImage_self", {});
    EXPECT_TRUE(Deliver(host).empty());  // no native inventory on the desktop: no answer
}

TEST(HostSettingsTest, MarketNames) {
    EXPECT_EQ(MarketFromName("EN"), 0);
    EXPECT_EQ(MarketFromName("cn"), 1);
    // Names match without regard to case, and an unknown one gives -1, which is not a market
    // number.
    EXPECT_EQ(MarketFromName("App"), 2);
    EXPECT_EQ(MarketFromName("US"), -1);
}

namespace {

TEST(DesktopHostSystem, DesktopHostIsInstalledForTheRunAndItsExitQuits) {
    engine::Engine engine;
    HostSettings settings;
    settings.adLevel = 2;
    settings.market = 1;
    settings.analyticsPath = "/tmp/eggborn_host_install/analytics.jsonl";
    {
        DesktopHost& host = InstallDesktopHost(engine, settings, "ADManager");
        EXPECT_EQ(CurrentDesktopHost(), &host);
        EXPECT_EQ(CurrentHostSettings().market, 1);
        EXPECT_EQ(engine::Host().CallInt("getGGtype"), 2);
        // An empty sink keeps the exit call from writing to the log output.
        host.SetLogSink([](const std::string&) {});
        // Called through the engine-wide host to show that installing also connected the exit
        // request to the engine's quit flag.
        engine::Host().CallStatic("exitGame", {});
        EXPECT_TRUE(engine.quitRequested());
    }
}

}  // namespace
}  // namespace
