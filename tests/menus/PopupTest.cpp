/*
 * Checks a confirmation popup on a bare test host, with no game scene. The fixture builds the
 * panel and its widgets by hand, and the tests drive it through ShowPopup, Confirm, Close or
 * button presses, then advance engine frames so the open and close animations play. Calls and
 * frames are interleaved on purpose, because several tests depend on what happens before an
 * animation has ended. PlayerCtrl::isGod is shared static state that the popup switches on while
 * open and off when it ends.
 */
#include <gtest/gtest.h>

#include "../host/HostBridgeFixture.h"
#include "menus/Popup.h"
#include "player/PlayerCtrl.h"

namespace {

class PopupTest : public HostBridgeTest {
  protected:
    void SetUp() override {
        HostBridgeTest::SetUp();
        // Static, so a value left by an earlier test would otherwise carry over into this one.
        PlayerCtrl::isGod = false;
        ad = &Make(1, 3, /*adsBuild=*/true);
        eng->Step(1, 0.0f);
        engine::GameObject* panel = engine::GameObject::Create("Popup");
        // Hidden before the component is added, so each test starts with a closed popup that
        // ShowPopup itself has to activate.
        panel->SetActive(false);
        popup = panel->AddComponent<Popup>();
        popup->VideoIcon = engine::GameObject::Create("VideoIcon", &panel->transform());
        popup->CloseBtn =
            engine::GameObject::Create("CloseBtn", &panel->transform())->AddComponent<engine::Button>();
        popup->ConfirmBtn =
            engine::GameObject::Create("ConfirmBtn", &panel->transform())->AddComponent<engine::Button>();
        popup->Title = engine::GameObject::Create("Title", &panel->transform())->AddComponent<engine::Text>();
        popup->Tips = engine::GameObject::Create("Tips", &panel->transform())->AddComponent<engine::Text>();
    }
    // Lets the 0.3 s close animation finish.
    void Settle() { eng->Step(20, 0.02f); }
    ADManager* ad = nullptr;
    Popup* popup = nullptr;
};

// Closing without confirming must drop the action, so the first counter stays at 0 through both
// halves of the test.
TEST_F(PopupTest, OnlyTheLatestShowingsActionRunsOnce) {
    int first = 0, second = 0;
    // The last two arguments choose whether the video icon and the close button are shown.
    popup->ShowPopup(
        "原地复活", "是否观看视频原地满血复活?", [&] { ++first; }, true, true);
    popup->Close();
    Settle();
    popup->ShowPopup(
        "刷新属性", "是否观看视频刷新属性选择列表?", [&] { ++second; }, true, true);
    popup->Confirm();
    popup->Confirm();  // nothing left to run
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Shown twice without closing in between: the second replaces the first.
    Settle();
    popup->ShowPopup(
        "a", "", [&] { ++first; }, false, true);
    popup->ShowPopup(
        "b", "", [&] { ++second; }, false, true);
    // Goes through the button instead of calling Confirm, so its wiring is covered too; second
    // goes from 1 to 2.
    popup->ConfirmBtn->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

// The action sets isGod to true itself. Confirm must clear the flag after running it, since
// clearing it first would leave the player invulnerable.
TEST_F(PopupTest, InvulnerableWhileOpenAndConfirmEndsItAfterTheAction) {
    popup->ShowPopup(
        "提示", "是否回到主界面", [] { PlayerCtrl::isGod = true; }, false, true);
    EXPECT_TRUE(PlayerCtrl::isGod);
    popup->Confirm();
    EXPECT_FALSE(PlayerCtrl::isGod);
    Settle();

    popup->ShowPopup(
        "提示", "点击地图, 前往合适的地点去升级", [] {}, false, false);
    EXPECT_TRUE(PlayerCtrl::isGod);
    EXPECT_FALSE(popup->CloseBtn->Press());  // this one has no close button
    // Reopened over a showing that was never closed, so the close button hidden by the last call
    // has to come back.
    popup->ShowPopup(
        "意见收集", "喜欢这个游戏吗?\n给予我们好评, 获得经验奖励", [] {}, false, true);
    EXPECT_TRUE(popup->CloseBtn->Press());
    EXPECT_FALSE(PlayerCtrl::isGod);
}

TEST_F(PopupTest, PopsInAndShrinksAwayWhenClosed) {
    popup->ShowPopup(
        "经验提升", "是否观看视频获得经验迅速提升?", [] {}, true, true);
    engine::GameObject* panel = popup->gameObject();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.1f);
    Settle();
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
    popup->Confirm();
    EXPECT_TRUE(panel->activeSelf());  // hidden at the end of the shrink
    Settle();
    EXPECT_FALSE(panel->activeSelf());
}

// Showing alone must arm the interstitial; nothing is confirmed here.
TEST_F(PopupTest, ShowsWhatItWasAskedAndArmsAnInterstitial) {
    popup->ShowPopup(
        "天降神蛋", "召唤神蛋, 吞噬可获得大量经验!", [] {}, true, false);
    EXPECT_EQ(popup->titleText(), "天降神蛋");
    EXPECT_EQ(popup->tipsText(), "召唤神蛋, 吞噬可获得大量经验!");
    EXPECT_TRUE(popup->VideoIcon->activeSelf());
    EXPECT_FALSE(popup->CloseBtn->gameObject()->activeSelf());
    EXPECT_EQ(popup->Title->text(), "天降神蛋");
    EXPECT_EQ(popup->Tips->text(), "召唤神蛋, 吞噬可获得大量经验!");
    EXPECT_TRUE(ad->canShowInsert);
    EXPECT_FLOAT_EQ(ad->insertDelaySetTime, 0.8f);
    // Both flags are reversed, so each widget must be switched on as well as off.
    popup->ShowPopup(
        "提示", "是否回到主界面", [] {}, false, true);
    EXPECT_FALSE(popup->VideoIcon->activeSelf());
    EXPECT_TRUE(popup->CloseBtn->gameObject()->activeSelf());
}

// The action calls ShowPopup from inside Confirm. Confirm must neither start a close over the new
// showing nor discard the action just stored.
TEST_F(PopupTest, ActionThatShowsThePopupAgainKeepsItOpenWithTheNewAction) {
    int second = 0;
    popup->ShowPopup(
        "经验提升", "",
        [&] {
            popup->ShowPopup(
                "经验提升", "", [&] { ++second; }, true, true);
        },
        true, true);
    popup->Confirm();
    Settle();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup->gameObject()->transform().localScale().x, 1.0f);
    EXPECT_TRUE(popup->HasConfirmAction());
    popup->Confirm();
    EXPECT_EQ(second, 1);
}

// A second press while the popup shrinks away (a double tap, or confirm right after close) must not
// leave a stray close animation that hides the next showing.
TEST_F(PopupTest, ShowingAfterADoubleCloseStaysUp) {
    for (bool confirmSecond : {false, true}) {
        SCOPED_TRACE(confirmSecond ? "close, then confirm" : "close twice");
        popup->ShowPopup(
            "经验提升", "", [] {}, true, true);
        Settle();
        popup->Close();
        // 5 frames of 0.02 s put the second press 0.1 s into the 0.3 s shrink.
        eng->Step(5, 0.02f);
        if (confirmSecond)
            popup->Confirm();
        else
            popup->Close();
        // The new showing comes at 0.14 s. A close restarted at 0.1 s would end at 0.4 s, well
        // inside the Settle that follows, so a stray one would be caught.
        eng->Step(2, 0.02f);
        int runs = 0;
        popup->ShowPopup(
            "刷新列表", "是否观看视频刷新进化列表?", [&] { ++runs; }, true, true);
        Settle();
        EXPECT_TRUE(popup->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(popup->gameObject()->transform().localScale().x, 1.0f);
        popup->Confirm();
        EXPECT_EQ(runs, 1);
        Settle();
    }
}

// The close button closes from the frame the popup shows in (a press, a click or Esc right after the
// action that opened it), and at every showing after.
TEST_F(PopupTest, TheCloseButtonClosesFromTheFirstFrameOfEveryShowing) {
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(showing);
        popup->ShowPopup(
            "技能选择", "是否观看视频来解锁技能?", [] {}, true, true);
        // No frame is stepped after ShowPopup, so the handler must already be attached when that
        // call returns.
        EXPECT_TRUE(popup->CloseBtn->Press());
        EXPECT_FALSE(PlayerCtrl::isGod);
        Settle();
        EXPECT_FALSE(popup->gameObject()->activeSelf());
    }
}

}  // namespace
