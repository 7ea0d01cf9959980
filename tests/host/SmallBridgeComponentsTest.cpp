/*
 * Covers small components that sit between game objects and the host: one hides ad-only objects
 * when the ad level is 0, one handles a game center reward, one forwards a button click. The
 * fixture's Make sets the market and ad level, then the engine is stepped so that the components
 * run. Requests to the host are counted, and its answers are posted and delivered by hand.
 */
#include <gtest/gtest.h>

#include "HostBridgeFixture.h"
#include "host/ADGGType.h"
#include "host/MoreScript.h"
#include "host/VivoScript.h"

namespace {

TEST_F(HostBridgeTest, AdOnlyObjectsHideAfterEachEnablingWithoutAds) {
    for (int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        Make(1, level);
        engine::GameObject* button = engine::GameObject::Create("VideoBtn");
        button->AddComponent<ADGGType>();
        EXPECT_TRUE(button->activeSelf());
        eng->Step(1, 0.005f);
        EXPECT_TRUE(button->activeSelf());  // not before 0.01 s
        // The two steps add up to 0.015 s, which passes the 0.01 s wait.
        eng->Step(1, 0.01f);
        EXPECT_EQ(button->activeSelf(), level != 0);
        button->SetActive(true);  // shown again: checked again
        eng->Step(2, 0.01f);
        EXPECT_EQ(button->activeSelf(), level != 0);
    }
}

class VivoTest : public HostBridgeTest {
  protected:
    VivoScript& MakeVivo(int today) {
        Make(1, 2);
        engine::GameObject* go = engine::GameObject::Create("Vivo");
        auto* v = go->AddComponent<VivoScript>();
        v->btn1 = engine::GameObject::Create("btn1");
        v->btn2 = engine::GameObject::Create("btn2");
        engine::GameObject* layer = engine::GameObject::Create("layer");
        // The layer starts hidden so that the test can see clickbtn open it.
        layer->SetActive(false);
        v->gamecenterLayer = layer;
        v->today = [today] { return today; };
        return *v;
    }
};

TEST_F(VivoTest, ButtonComesBackOnADayWithAnotherDayNumber) {
    struct Case {
        int stored, today;
        // The stored number is compared for equality only, so 31 followed by 1 shows the button
        // although the number fell. A stored 0 matches no day of a month.
        bool shown;
    };
    // The same day number a month later counts as the same day.
    for (const Case c : {Case{0, 1, true}, Case{23, 23, false}, Case{23, 24, true}, Case{31, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.today));
        // The day has to be stored before the component is created and stepped, since its first
        // frame decides whether the button shows.
        prefs->SetInt("vivo_gamecenter_day", c.stored);
        VivoScript& v = MakeVivo(c.today);
        eng->Step();
        EXPECT_EQ(v.btn1->activeSelf(), c.shown);
    }
}

TEST_F(VivoTest, EnteringTheGameCenterRewardsOncePerDay) {
    VivoScript& v = MakeVivo(12);
    eng->Step();
    v.clickbtn();
    EXPECT_TRUE(v.gamecenterLayer->activeSelf());
    v.open();
    EXPECT_EQ(host.Count("enterVivoGameCenter"), 1u);
    // Opening the game center alone gives nothing: the buttons stay until the host's success
    // message is delivered.
    EXPECT_TRUE(v.btn1->activeSelf());
    host.Post("enterVivoGameCenterSucccess");
    DeliverHost();
    EXPECT_FALSE(v.btn1->activeSelf());
    EXPECT_FALSE(v.btn2->activeSelf());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"恭喜获得奖励"});
    EXPECT_EQ(prefs->GetInt("vivo_gamecenter_day", 0), 12);
}

TEST_F(HostBridgeTest, MoreGamesAsksTheHost) {
    Make(1, 0);
    engine::GameObject::Create("More")->AddComponent<MoreScript>()->clickMore();
    EXPECT_EQ(host.Count("more"), 1u);
}

}  // namespace
