/*
 * Checks when interstitials may reach the host, by stepping the engine in small fixed frames and
 * reading the host's call log. Two timers interact: showInsertDelay arms a request that fires
 * after its delay, and the cool-down set by the ad level then decides whether that request passes.
 * InsertIndex moves through three placements as armed requests fire. The later tests cover the
 * logo step, which can arm a request itself, and the position of the banner placeholder.
 */
#include <gtest/gtest.h>

#include "HostBridgeFixture.h"

namespace {

class AdPacingTest : public HostBridgeTest {
  protected:
    // Returns a bridge that has run its first frame with no time passed, so delays start from zero
    // and the log is empty.
    ADManager& Ready(int market, int hostAdLevel, bool adsBuild = true) {
        ADManager& ad = Make(market, hostAdLevel, adsBuild);
        eng->Step(1, 0.0f);  // first run
        host.ClearCalls();
        return ad;
    }
    void Run(ADManager& ad, int frames, float dt) {
        (void)ad;
        eng->Step(frames, dt);
    }
    // The placement index of every interstitial that reached the host.
    std::vector<int> Requests() const {
        std::vector<int> out;
        // Requests made through showInsertId or showInsertCloseSize go out under other method
        // names and are not counted here.
        for (const auto& c : host.calls())
            if (c.method == "showInsertIdIndex") out.push_back(c.args.at(0).asInt());
        return out;
    }
};

TEST_F(AdPacingTest, CoolDownFollowsTheAdLevel) {
    struct Case {
        int level, limit;
    };
    for (const Case c : {Case{0, 0}, Case{1, 60}, Case{2, 30}, Case{3, 1}}) {
        SCOPED_TRACE(c.level);
        ADManager& ad = Ready(1, c.level);
        EXPECT_EQ(ad.insertTimeLimit, c.limit);
        if (c.level == 0) {
            ad.showInsertIdIndex(0);
            EXPECT_TRUE(Requests().empty());
            Drop();
            continue;
        }
        ad.showInsertIdIndex(0);
        EXPECT_EQ(ad.insertTimeCount, c.limit);
        // Just before the cool-down ends every kind of request is refused; at its end one passes.
        Run(ad, c.limit * 4 - 1, 0.25f);
        ad.showInsertIdIndex(1);
        ad.showInsertId("x");
        ad.showInsertCloseSize(2);
        EXPECT_EQ(host.calls().size(), 1u);
        ad.AdvanceFrame(0.25f);
        ad.showInsertId("y");
        EXPECT_EQ(host.methods(), (std::vector<std::string>{"showInsertIdIndex", "showInsertId"}));
        Drop();
    }
}

TEST_F(AdPacingTest, EnglishBuildMayShowTwoInterstitialsOneSecondApart) {
    ADManager& ad = Ready(0, 1);  // the host's 1 becomes 3 outside the domestic build
    ad.showInsertIdIndex(0);
    // Four quarters make exactly the 1 s cool-down of level 3.
    Run(ad, 4, 0.25f);
    ad.showInsertIdIndex(1);
    EXPECT_EQ(Requests(), (std::vector<int>{0, 1}));
}

TEST_F(AdPacingTest, ArmedInterstitialFiresAfterItsDelayAndALaterArmingReplacesIt) {
    ADManager& ad = Ready(1, 3);
    ad.showInsertDelay(0.8f, 1);
    Run(ad, 5, 0.1f);  // the second screen opens 0.5 s later
    ad.showInsertDelay(0.8f, 2);
    // Now 1.2 s after the first arming, which would have fired at 0.8 s, but 0.7 s after the
    // second. Two more frames bring that to 0.9 s and the request goes out.
    Run(ad, 7, 0.1f);
    EXPECT_TRUE(Requests().empty());
    Run(ad, 2, 0.1f);
    EXPECT_EQ(Requests(), std::vector<int>{0});
    Run(ad, 30, 0.1f);
    EXPECT_EQ(Requests(), std::vector<int>{0});  // one arming, one request
    EXPECT_FALSE(ad.canShowInsert);
}

TEST_F(AdPacingTest, NothingIsArmedOutsideTheAdsBuild) {
    // With these preferences the logo step would arm an interstitial in the ads build, so the
    // switch alone must prevent it.
    prefs->SetInt("firstTimeEnterGame", 1);
    prefs->SetInt("lv", 20);
    ADManager& ad = Ready(1, 3, /*adsBuild=*/false);
    ad.showInsertDelay(0.8f, 1);
    EXPECT_FALSE(ad.canShowInsert);
    Run(ad, 40, 0.1f);  // past the logo step
    EXPECT_FALSE(ad.logoimg->activeSelf());
    EXPECT_FALSE(ad.canShowInsert);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(AdPacingTest, RefusedRequestStillMovesThePlacementOn) {
    ADManager& ad = Ready(1, 2);  // 30 s cool-down
    for (int i = 0; i < 3; ++i) {
        ad.showInsertDelay(0.5f, 0);
        // 0.6 s, enough for the 0.5 s delay to run out but far short of the 30 s cool-down.
        Run(ad, 6, 0.1f);
    }
    EXPECT_EQ(Requests(), std::vector<int>{0});
    EXPECT_EQ(ad.InsertIndex, 0);  // 0 requested, 1 and 2 refused
    Run(ad, 300, 0.1f);
    ad.showInsertDelay(0.5f, 0);
    Run(ad, 6, 0.1f);
    ad.showInsertDelay(0.5f, 0);
    Run(ad, 6, 0.1f);
    EXPECT_EQ(Requests(), (std::vector<int>{0, 0}));
    // Placement 0 was requested again and the next arming, for 1, was refused inside the new
    // cool-down. Both moved the index on, from 0 to 2.
    EXPECT_EQ(ad.InsertIndex, 2);
}

TEST_F(AdPacingTest, AtLevelZeroArmingCyclesTheIndexWithoutHostCalls) {
    ADManager& ad = Ready(1, 0);
    for (int i = 0; i < 4; ++i) {
        ad.showInsertDelay(0.8f, 0);
        EXPECT_TRUE(ad.canShowInsert);
        Run(ad, 9, 0.1f);
        EXPECT_FALSE(ad.canShowInsert);
    }
    // Four firings take the index 0, 1, 2, 0, 1, although level 0 sends nothing.
    EXPECT_EQ(ad.InsertIndex, 1);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(AdPacingTest, HasMoreDropsArmedInterstitials) {
    // Make sets just the market and the ads switch, so this value survives into the new bridge.
    // Unlike a request refused by the cool-down, one dropped for hasMore leaves the index where it
    // was.
    CurrentHostSettings().hasMore = true;
    ADManager& ad = Ready(1, 3);
    ad.showInsertDelay(0.8f, 0);
    Run(ad, 9, 0.1f);
    EXPECT_FALSE(ad.canShowInsert);
    EXPECT_EQ(ad.InsertIndex, 0);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(AdPacingTest, LogoStepArmsAnInterstitialForExperiencedPlayers) {
    struct Case {
        int firstTime, level;
        bool arms;
    };
    // Level 6 is the first that arms, and a firstTimeEnterGame of 0 blocks it even at level 30.
    for (const Case c : {Case{1, 5, false}, Case{1, 6, true}, Case{0, 30, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        prefs->SetInt("firstTimeEnterGame", c.firstTime);
        prefs->SetInt("lv", c.level);
        ADManager& ad = Ready(1, 3);
        EXPECT_TRUE(ad.logoimg->activeSelf());
        // The logo is still up at 2.4 s and gone by 2.6 s. The margin on both sides keeps summed
        // 0.1 s frames from deciding the result.
        Run(ad, 24, 0.1f);
        EXPECT_TRUE(ad.logoimg->activeSelf());
        Run(ad, 2, 0.1f);
        EXPECT_FALSE(ad.logoimg->activeSelf());
        EXPECT_EQ(ad.canShowInsert, c.arms);
        if (c.arms) {
            EXPECT_FLOAT_EQ(ad.insertDelaySetTime, 0.5f);
            Run(ad, 6, 0.1f);
            EXPECT_EQ(Requests(), std::vector<int>{0});
        }
        host.ClearCalls();
        Drop();
    }
}

TEST_F(AdPacingTest, LogoBelongsToTheDomesticBuildOnly) {
    ADManager& en = Ready(0, 0);
    EXPECT_FALSE(en.logoimg->activeSelf());
    // No pending timeout means that no logo step is waiting to run, so nothing can arm an
    // interstitial from there.
    EXPECT_EQ(en.PendingTimeOuts(), 0u);
    Drop();

    ADManager::_instance = nullptr;
    CurrentHostSettings().isApplication = true;
    ADManager& app = Ready(1, 3);
    EXPECT_TRUE(app.logoimg->activeSelf());  // left as authored
    EXPECT_EQ(app.PendingTimeOuts(), 0u);
}

}  // namespace

#include "platform/render/NullCanvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

namespace {

TEST_F(HostBridgeTest, BannerPlaceholderSitsOnTheBottomOfTheScreen) {
    engine::NullCanvas screen;
    screen.SetSize({1920, 1080});
    engine::SetCanvas(&screen);
    ADManager& ad = Make(1, 2);
    engine::GameObject* canvas = &ad.transform().Find("Canvas_AD")->gameObject();
    // The UI components are added before the first step, because it is that step which moves the
    // banner.
    canvas->AddComponent<engine::UICanvas>();
    engine::GameObject* banner = &ad.transform().Find("Canvas_AD/ADTest/bannerTest")->gameObject();
    engine::GameObject* test = &ad.transform().Find("Canvas_AD/ADTest")->gameObject();
    test->AddComponent<engine::RectTransform>()->Stretch();
    // Starts well above the bottom edge and off centre, so the step has to lower it while x and z
    // stay as they were.
    banner->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {640, 100});
    const glm::vec3 before = banner->transform().position();
    eng->Step(1, 0.0f);
    const auto corners = banner->GetComponent<engine::RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 0.0f, 0.01f);  // bottom edge on the screen's bottom
    EXPECT_NEAR(corners[1].y - corners[0].y, 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(banner->transform().position().x, before.x);
    EXPECT_FLOAT_EQ(banner->transform().position().z, before.z);
    // The canvas is a local of this test and the fixture does not reset the global pointer, so it
    // must be cleared before the local goes away.
    engine::SetCanvas(nullptr);
}

}  // namespace
