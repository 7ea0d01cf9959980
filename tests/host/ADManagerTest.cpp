/*
 * Drives the ad bridge against a scripted host and checks both directions: which host methods a
 * request reaches and with what arguments, and what the host's callbacks do to receivers and
 * toasts. Make builds a new engine and bridge for a market, an ad level and the ads switch.
 * Requests are then read back from the host's call log, while callbacks are queued with Post and
 * take effect on DeliverHost, or on an engine step once a HostSystem is added. Creating the bridge
 * already logs a getGGtype call, so tests that inspect the log clear it first or count by name.
 */
#include <gtest/gtest.h>

#include "HostBridgeFixture.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(HostBridgeTest, AdLevelIsThreeOutsideTheDomesticBuildButTheHostIsAsked) {
    struct Case {
        int market, hostAnswer, expected;
        bool guoNei;
    };
    // Market 0 ends at level 3 for host answers 0 and 1 alike. Markets 1 and 2 pass the answer
    // through, so 2 stays 2, and both count as guoNei.
    const Case cases[] = {
        {0, 0, 3, false}, {0, 1, 3, false}, {1, 0, 0, true},
        {1, 2, 2, true},  {2, 1, 1, true},  {2, 3, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("market " + std::to_string(c.market) + " host " + std::to_string(c.hostAnswer));
        // The log belongs to the fixture and outlives Drop, so without this the second case would
        // count two calls.
        host.ClearCalls();
        ADManager& ad = Make(c.market, c.hostAnswer);
        EXPECT_EQ(ADManager::ggtype, c.expected);
        EXPECT_EQ(ad.isGuoNei, c.guoNei);
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0].method, "getGGtype");
        EXPECT_TRUE(host.calls()[0].instanceCall);
        Drop();
    }
}

TEST_F(HostBridgeTest, UnreachableHostLeavesNoAds) {
    host.Unreachable("getGGtype");
    // Market 0 normally ends at 3, so the 0 below shows that a failed query takes precedence over
    // that fixed level.
    Make(0, 3);
    EXPECT_EQ(ADManager::ggtype, 0);
    // With no host at all every request fails quietly at the call.
    engine::SetHost(nullptr);
    EXPECT_NO_THROW(bridge->onEvent("enterGame"));
    VideoReceiver r;
    bridge->showVideo(&r, 4);  // level 0: granted at once, the toast request fails
    EXPECT_EQ(r.seen, Strings{"complete4"});
}

TEST_F(HostBridgeTest, ASecondBridgeDestroysItselfAndTheFirstSurvivesSceneLoads) {
    ADManager& first = Make(1, 2);
    engine::GameObject* copy = engine::GameObject::Create("ADManager");
    // The Ref turns false once the object is gone; the raw pointer could not show that.
    engine::Ref<engine::GameObject> copyRef(copy);
    copy->AddComponent<ADManager>();
    EXPECT_EQ(ADManager::_instance, &first);
    EXPECT_EQ(host.Count("getGGtype"), 1u);  // asked once per run
    eng->Step();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(first.gameObject()->scene(), -1);  // kept across scene loads
}

TEST_F(HostBridgeTest, DestroyedReceiverIsSkippedButTheToastShows) {
    struct PanelReceiver : engine::Component, VideoReceiver {};
    ADManager& ad = Make(1, 2);
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    // The receiver is a component of the panel, so it dies with the panel while the video is still
    // pending. The bridge has to notice this before it reports the completion.
    ad.showVideo(panel->AddComponent<PanelReceiver>(), 2);
    engine::GameObject::Destroy(panel);
    eng->Step();
    host.ClearCalls();
    ad.onVideoComplete();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"成功获得奖励"});
}

TEST_F(HostBridgeTest, WithoutAdsRewardsAreGrantedAtOnceAndAdsAreNotRequested) {
    for (bool domestic : {true, false}) {
        SCOPED_TRACE(domestic ? "domestic" : "english");
        ADManager& ad = Make(domestic ? 1 : 0, 0);
        ADManager::ggtype = 0;  // an English build would report 3; force level 0 for both
        host.ClearCalls();

        VideoReceiver r;
        // At level 0 the reward arrives before showVideo returns, which is why no host delivery is
        // needed before the check.
        ad.showVideo(&r, 7);
        EXPECT_EQ(r.seen, Strings{"complete7"});
        EXPECT_EQ(Toasts(), Strings{domestic ? "成功获得奖励" : "Reward for success"});

        int answers = 0;
        bool gotNull = false;
        ad.showNativeImage([&](const std::optional<std::string>& s) { ++answers, gotNull = !s; });
        EXPECT_TRUE(gotNull);
        // gotNull is still true from the first form, so the count reaching 2 is what proves that
        // this form answered as well.
        ad.showNativeImageId([&](const std::optional<std::string>& s) { ++answers, gotNull = !s; }, "1", "a",
                             "b", 0);
        EXPECT_EQ(answers, 2);
        EXPECT_TRUE(gotNull);

        int bannerClosed = 0;
        ad.showBanner([&] { ++bannerClosed; });
        ad.showNative(1, 2, 3);
        ad.showInsertIdIndex(0);
        ad.showInsertId("x");
        ad.showInsertCloseSize(2);
        ad.showFullScreenVideo();
        // The refused showBanner did not keep its action, so a close from the host finds nothing
        // to run and the counter stays 0.
        ad.onBannerClose();
        EXPECT_EQ(bannerClosed, 0);
        // The toast from the granted video is in the log too and has to be left out here.
        EXPECT_EQ(MethodsExcept("androidToast"), Strings{});

        // What is not an ad still reaches the host.
        host.ClearCalls();
        ad.onEvent("level5");
        ad.androidToast("hi");
        ad.haoping();
        ad.yizc();
        ad.more();
        ad.showslts(12, std::nullopt);
        ad.hideBanner();
        ad.hideNative();
        ad.nativeImageBtnClicked();
        ad.exitGame();
        // Some names change on the way to the host: yizc arrives as yszc, showslts as slts, and
        // nativeImageBtnClicked gains the suffix _self. The host looks methods up by these
        // strings, so their spelling must stay as it is.
        EXPECT_EQ(host.methods(),
                  (Strings{"onEvent", "androidToast", "haoping", "yszc", "more", "slts", "hideBanner",
                           "hideNative", "nativeImageBtnClicked_self", "exitGame"}));
        EXPECT_EQ(host.calls()[0].args, std::vector<engine::HostArg>{"level5"});
        // A missing text still travels as an explicit null string, so slts gets two arguments
        // either way.
        EXPECT_EQ(host.calls()[5].args, (std::vector<engine::HostArg>{12, engine::HostArg::NullString()}));
        Drop();
    }
}

TEST_F(HostBridgeTest, RequestsPassTheirArgumentsInOrder) {
    ADManager& ad = Make(1, 2);
    // A step of zero seconds gets the first frame over without moving any timer on; whatever it
    // logs is cleared next.
    eng->Step(1, 0.0f);
    host.ClearCalls();
    ad.showNative(10, 20, 30);
    ad.showNativeImageId([](const std::optional<std::string>&) {}, "pos", "1;2;3;4", "5;6;7;8;btn", 2);
    ad.showslts(16, std::string("适龄提示"));
    ad.showInsertCloseSize(40);
    using A = std::vector<engine::HostArg>;
    ASSERT_EQ(host.methods(), (Strings{"showNative", "showNativeImage_selfId", "slts", "showInsertSzie"}));
    EXPECT_EQ(host.calls()[0].args, (A{10, 20, 30}));
    EXPECT_EQ(host.calls()[1].args, (A{"pos", "1;2;3;4", "5;6;7;8;btn", 2}));
    EXPECT_EQ(host.calls()[2].args, (A{16, "适龄提示"}));
    EXPECT_EQ(host.calls()[3].args, (A{40}));
}

TEST_F(HostBridgeTest, ActionFormGrantsAtOnceInEveryAdLevel) {
    for (int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        ADManager& ad = Make(1, level);
        host.ClearCalls();
        int granted = 0, failed = 0;
        // The form taking two actions runs the first one before it returns and bypasses the host
        // even at levels 1 to 3, unlike the receiver form.
        ad.showVideo([&] { ++granted; }, [&] { ++failed; });
        EXPECT_EQ(granted, 1);
        EXPECT_EQ(failed, 0);
        EXPECT_TRUE(host.calls().empty());  // no video, no toast, no analytics
        Drop();
    }
}

TEST_F(HostBridgeTest, CallbackFormWaitsForTheHostAndCompletingTwiceGrantsTwice) {
    ADManager& ad = Make(0, 1);
    host.ClearCalls();
    VideoReceiver r;
    // The bridge keeps the 3 and hands it back with each callback, giving show3 and complete3.
    // Completion does not clear the receiver, so a repeated one grants again.
    ad.showVideo(&r, 3);
    EXPECT_EQ(host.methods(), Strings{"showVideo"});
    EXPECT_TRUE(r.seen.empty());
    host.Post("onVideoShow");
    host.Post("onVideoComplete");
    host.Post("onVideoComplete");
    DeliverHost();
    EXPECT_EQ(r.seen, (Strings{"show3", "complete3", "complete3"}));
    EXPECT_EQ(Toasts(),
              (Strings{"Watch the full video for a reward", "Reward for success", "Reward for success"}));
}

TEST_F(HostBridgeTest, CallbackToastsFollowTheMarket) {
    struct Case {
        const char* callback;
        const char* receiverSaw;
        const char* domestic;
        const char* english;
    };
    const Case cases[] = {
        {"onVideoShow", "show5", "观看完整视频可获得奖励", "Watch the full video for a reward"},
        {"onVideoComplete", "complete5", "成功获得奖励", "Reward for success"},
        {"onVideoClose", "close5", "未观看完整视频无法获得奖励", "No reward for not watching full video"},
        {"onVideoFailed", "failed5", "暂时无广告", "No advertising for the time being"},
    };
    for (int market : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.callback) + " market " + std::to_string(market));
            ADManager& ad = Make(market, 2);
            VideoReceiver r;
            ad.showVideo(&r, 5);
            // Drops what showVideo itself logged, leaving the one toast that the callback causes.
            host.ClearCalls();
            host.Post(c.callback);
            DeliverHost();
            EXPECT_EQ(r.seen, Strings{c.receiverSaw});
            EXPECT_EQ(Toasts(), Strings{market == 0 ? c.english : c.domestic});
            // Ends the bridge while r is still in scope, so it does not outlive the receiver it
            // points to.
            Drop();
        }
    }
}

TEST_F(HostBridgeTest, MissingReceiverStillToasts) {
    ADManager& ad = Make(1, 2);
    host.ClearCalls();
    // No showVideo has run, so there is no receiver. The toasts must not depend on one, hence four
    // callbacks give four toasts.
    for (const char* cb : {"onVideoShow", "onVideoComplete", "onVideoClose", "onVideoFailed"}) host.Post(cb);
    EXPECT_NO_THROW(DeliverHost());
    EXPECT_EQ(Toasts().size(), 4u);
    EXPECT_EQ(ad.adcallback, nullptr);
}

TEST_F(HostBridgeTest, CompleteIsIgnoredWithoutAnActiveBridgeObject) {
    ADManager& ad = Make(1, 2);
    VideoReceiver r;
    ad.showVideo(&r, 1);
    host.ClearCalls();
    ad.gameObject()->SetActive(false);
    // On an inactive object both the reward and the toast are skipped, but the receiver stays
    // registered: the close below still reaches it with index 1.
    ad.onVideoComplete();
    EXPECT_TRUE(r.seen.empty());
    EXPECT_TRUE(Toasts().empty());
    ad.onVideoClose();  // only the reward needs the object
    EXPECT_EQ(r.seen, Strings{"close1"});
}

TEST_F(HostBridgeTest, BannerNeedsTheAdsBuildAndKeepsThePreviousCloseAction) {
    ADManager& ad = Make(1, 2, /*adsBuild=*/true);
    Strings closed;
    ad.showBanner([&] { closed.push_back("first"); });
    EXPECT_EQ(host.Count("showBanner"), 1u);

    ADManager::isNotTapTap = false;
    // With the switch off the request is refused before its action is stored, so "first" remains
    // the close action.
    ad.showBanner([&] { closed.push_back("second"); });
    EXPECT_EQ(host.Count("showBanner"), 1u);
    ad.showBanner();  // the form without an action does nothing
    EXPECT_EQ(host.Count("showBanner"), 1u);
    host.Post("onBannerClose");
    // A close does not use the action up; the second one runs "first" again.
    host.Post("onBannerClose");
    DeliverHost();
    EXPECT_EQ(closed, (Strings{"first", "first"}));
}

TEST_F(HostBridgeTest, PendingReceiversAreReplacedAndReused) {
    ADManager& ad = Make(1, 2);
    Strings seen;
    ad.showNativeImage(
        [&](const std::optional<std::string>& s) { seen.push_back("old:" + s.value_or("null")); });
    // There is one slot for the native image receiver. Both requests reach the host, but the
    // answers go to the later receiver.
    ad.showNativeImage(
        [&](const std::optional<std::string>& s) { seen.push_back("new:" + s.value_or("null")); });
    ad.enterVivoGameCenter([&] { seen.push_back("center"); });
    ad.reigstExitCb([&] { seen.push_back("exit"); });
    host.Post("onRetrurnBtnStr", "clickBnText,Open;");
    // Posted without text, the callback delivers a null answer, and the receiver is still in place
    // after the first answer to record it as "null".
    host.Post("onRetrurnBtnStr");
    host.Post("enterVivoGameCenterSucccess");
    host.Post("onExitGame");
    host.Post("onExitGame");
    DeliverHost();
    EXPECT_EQ(seen, (Strings{"new:clickBnText,Open;", "new:null", "center", "exit", "exit"}));
    EXPECT_EQ(host.Count("showNativeImage_self"), 2u);
    EXPECT_EQ(host.Count("enterVivoGameCenter"), 1u);
}

TEST_F(HostBridgeTest, HostCallbacksWithoutReceiversDoNothing) {
    Make(1, 2);
    for (const char* cb : {"onBannerClose", "onRetrurnBtnStr", "enterVivoGameCenterSucccess", "onExitGame"})
        host.Post(cb);
    EXPECT_NO_THROW(DeliverHost());
    engine::HostMessage unknown{"noSuchCallback", std::nullopt};
    // An unknown name is reported by the return value, not by an exception.
    EXPECT_FALSE(bridge->HandleHostMessage(unknown));
}

}  // namespace

#include "platform/host/HostSystem.h"

namespace {

TEST_F(HostBridgeTest, HostCallbacksReachTheBridgeByNameBetweenFrames) {
    ADManager& ad = Make(1, 2);
    // The name must match the game object that Make creates, since messages are routed to the
    // bridge by it.
    eng->AddSystem<engine::HostSystem>("ADManager");
    VideoReceiver r;
    ad.showVideo(&r, 9);
    host.Post("onVideoShow");
    host.Post("onVideoComplete");
    host.Post("onRetrurnBtnStr", "clickBnText,Open;");
    std::optional<std::string> answer;
    // Set after the answer was posted but before the step. That is early enough, because the queue
    // is delivered during the step.
    ad.snircb = [&](const std::optional<std::string>& s) { answer = s; };
    EXPECT_TRUE(r.seen.empty());
    eng->Step();
    EXPECT_EQ(r.seen, (Strings{"show9", "complete9"}));
    EXPECT_EQ(answer, std::optional<std::string>("clickBnText,Open;"));
}

}  // namespace
