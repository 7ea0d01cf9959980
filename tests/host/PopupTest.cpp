/*
 * Checks that a popup runs the confirm action of its latest showing at most once, and that the
 * shared PlayerCtrl::isGod flag is on while it is open. The tests drive the fixture's popup with
 * ShowPopup and end a showing through Confirm or Close. A showing that is closed or replaced loses
 * its action, even when the replacement comes from inside that action.
 */
#include <gtest/gtest.h>

#include "HostBridgeFixture.h"
#include "menus/Popup.h"
#include "player/PlayerCtrl.h"

namespace {

class PopupTest : public HostBridgeTest {
  protected:
    void SetUp() override {
        HostBridgeTest::SetUp();
        // The flag is static and outlives a test, so a value left by an earlier one would distort
        // the checks.
        PlayerCtrl::isGod = false;
    }
    Popup popup;
};

TEST_F(PopupTest, OnlyTheLatestShowingsActionRunsOnce) {
    int first = 0, second = 0;
    popup.ShowPopup(
        "原地复活", "是否观看视频原地满血复活?", [&] { ++first; }, true, true);
    popup.Close();
    popup.ShowPopup(
        "刷新属性", "是否观看视频刷新属性选择列表?", [&] { ++second; }, true, true);
    popup.Confirm();
    popup.Confirm();  // nothing left to run
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Shown twice without closing in between: the second replaces the first.
    popup.ShowPopup(
        "a", "", [&] { ++first; }, false, true);
    popup.ShowPopup(
        "b", "", [&] { ++second; }, false, true);
    popup.Confirm();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(PopupTest, InvulnerableWhileOpenAndConfirmEndsItAfterTheAction) {
    // The action itself sets the flag, so it ends up false only if Confirm clears it after running
    // the action.
    popup.ShowPopup(
        "提示", "是否回到主界面", [] { PlayerCtrl::isGod = true; }, false, true);
    EXPECT_TRUE(PlayerCtrl::isGod);
    EXPECT_TRUE(popup.shown);
    popup.Confirm();
    EXPECT_FALSE(PlayerCtrl::isGod);
    EXPECT_FALSE(popup.shown);

    popup.ShowPopup(
        "提示", "点击地图, 前往合适的地点去升级", [] {}, false, false);
    EXPECT_TRUE(PlayerCtrl::isGod);
    popup.Close();
    EXPECT_FALSE(PlayerCtrl::isGod);
}

TEST_F(PopupTest, ShowsWhatItWasAskedAndArmsAnInterstitial) {
    ADManager& ad = Make(1, 3, /*adsBuild=*/true);
    popup.ShowPopup(
        "天降神蛋", "召唤神蛋, 吞噬可获得大量经验!", [] {}, true, false);
    EXPECT_EQ(popup.titleText, "天降神蛋");
    EXPECT_EQ(popup.tipsText, "召唤神蛋, 吞噬可获得大量经验!");
    EXPECT_TRUE(popup.videoIconShown);
    EXPECT_FALSE(popup.closeBtnShown);
    EXPECT_TRUE(ad.canShowInsert);
    EXPECT_FLOAT_EQ(ad.insertDelaySetTime, 0.8f);
}

TEST_F(PopupTest, ActionThatShowsThePopupAgainKeepsTheNewAction) {
    int second = 0;
    popup.ShowPopup(
        "经验提升", "",
        [&] {
            popup.ShowPopup(
                "经验提升", "", [&] { ++second; }, true, true);
        },
        true, true);
    // Confirm must not close the popup or drop its action after the call, because both now belong
    // to the inner showing.
    popup.Confirm();
    EXPECT_TRUE(popup.shown);
    EXPECT_TRUE(popup.HasConfirmAction());
    popup.Confirm();
    EXPECT_EQ(second, 1);
}

}  // namespace
