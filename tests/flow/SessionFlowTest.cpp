// The session manager in the world: the death penalty, revival, restart, rebirth and the win, the tip
// bar, the boss tip panel and the user guide.
#include <vector>

#include "WorldFixture.h"
#include "core/Messenger.h"
#include "creatures/Item.h"
#include "menus/Popup.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/GamePanel.h"
#include "progression/LevelUpPanel.h"
#include "progression/PropSelectPanel.h"

namespace {
class Session : public WorldFixture {};

engine::PrefStore& P() { return engine::Prefs(); }
}  // namespace

TEST_F(Session, DeathPenaltyReplacesTheStatsByTheBandOfDeath) {
    Launch();
    struct Case {
        int died, lv;
        float hpReceiveRate, maxExp, maxHp, atkValue, def;
    };
    const Case cases[] = {
        {1, 1, 50, 80, 400, 35, 5},
        {10, 1, 50, 80, 400, 35, 5},
        {11, 11, 240, 640, 2400, 190, 55},
        {20, 11, 240, 640, 2400, 190, 55},
        {21, 21, 590, 1710, 5900, 619, 164},
        {30, 21, 590, 1710, 5900, 619, 164},
        {31, 31, 1500, 3450, 15000, 1500, 360},
        {40, 31, 1500, 3450, 15000, 1500, 360},
        {41, 41, 3550, 6200, 35500, 3700, 900},
        {50, 41, 3550, 6200, 35500, 3700, 900},
        {51, 51, 5800, 18100, 58000, 6100, 2300},
        {55, 51, 5800, 18100, 58000, 6100, 2300},
        {70, 60, 5800, 18100, 58000, 6100, 2300},
        {0, 1, 50, 80, 400, 35, 5},
    };
    PlayerTable& t = PlayerTable::Instance();
    for (const Case& c : cases) {
        // Stats far above any row, so an addition would show.
        t.lv = c.died;
        t.exp = 123;
        t.hpReceiveRate = t.maxExp = t.maxHp = t.atkValue = t.def = 99999;
        t.coin = 777;
        t.runSpeed = 9.5f;
        t.skillDamage = 1.3f;
        GameManager::DeadPunishment(c.died);
        EXPECT_EQ(int(t.lv), c.lv) << "died at " << c.died;
        EXPECT_FLOAT_EQ(t.exp, 0) << c.died;
        EXPECT_FLOAT_EQ(t.hpReceiveRate, c.hpReceiveRate) << c.died;
        EXPECT_FLOAT_EQ(t.maxExp, c.maxExp) << c.died;
        EXPECT_FLOAT_EQ(t.maxHp, c.maxHp) << c.died;
        EXPECT_FLOAT_EQ(t.atkValue, c.atkValue) << c.died;
        EXPECT_FLOAT_EQ(t.def, c.def) << c.died;
        // What the penalty leaves alone.
        EXPECT_EQ(int(t.coin), 777);
        EXPECT_FLOAT_EQ(t.runSpeed, 9.5f);
        EXPECT_FLOAT_EQ(t.skillDamage, 1.3f);
    }
}

TEST_F(Session, RestartFromTheLosePanelPaysThePenaltyAndGoesBackToTheStart) {
    EnterWorld(23);
    PlayerCtrl::Instance->UpdatePlayerHp(1e9f);
    Run(3.1f);
    ASSERT_TRUE(Active("Canvas/LosePanel"));
    Console("click Canvas/LosePanel/Card/ReStartBtn");
    EXPECT_TRUE(Active("Canvas/LoadingPanel"));
    EXPECT_EQ(int(PlayerTable::Instance().lv), 21);
    EXPECT_FLOAT_EQ(PlayerTable::Instance().maxHp, 5900);
    Run(2.6f);  // the bar fills in 1 to 2.5 s, then the fade
    Run(1.2f);
    EXPECT_EQ(engine().scenes().activeScene(), 1);
    EXPECT_NE(Analytics().find("clickStartAgainWhendeath"), std::string::npos);
}

TEST_F(Session, ReviveKeepsTheBeastInvulnerableUntilThreeSecondsAfterTheVideo) {
    EnterWorld(12);
    PlayerTable& t = PlayerTable::Instance();
    PlayerCtrl::Instance->UpdatePlayerHp(1e9f);
    EXPECT_TRUE(PlayerCtrl::isDie);
    Run(3.1f);
    ASSERT_TRUE(Active("Canvas/LosePanel"));
    PlayerCtrl::isGod = false;  // whatever the death left, the request itself must set it
    Console("click Canvas/LosePanel/Card/AdReceiveBtn");  // no store prompt on this build: at once
    EXPECT_TRUE(PlayerCtrl::isGod);
    EXPECT_FALSE(Active("Canvas/LosePanel"));
    EXPECT_FLOAT_EQ(t.hp, t.maxHp);
    EXPECT_EQ(int(t.lv), 12);
    Run(0.35f);
    EXPECT_TRUE(PlayerCtrl::canMove);
    EXPECT_FALSE(PlayerCtrl::isDie);
    EXPECT_EQ(TipText(), "重生3秒内处于无敌状态!");
    Run(2.5f);
    EXPECT_TRUE(PlayerCtrl::isGod);
    Run(0.2f);
    EXPECT_FALSE(PlayerCtrl::isGod);
    EXPECT_NE(Analytics().find("clickResurrection"), std::string::npos);
}

TEST_F(Session, ContinueAfterTheWinShowsTheRebirthButtonAndRebirthStartsANewEgg) {
    EnterWorld(58);
    int turns = 0;
    Messenger::AddListener<>("ShowTurn", [&] { ++turns; });
    manager->ShowWinPanel();
    Console("click Canvas/WinPanel/Card/ResumeBtn");
    EXPECT_EQ(P().GetInt("GameOver", 0), 2);
    EXPECT_FALSE(Active("Canvas/WinPanel"));
    EXPECT_EQ(turns, 1);
    // The close control is the same choice as continuing.
    manager->ShowWinPanel();
    Console("click Canvas/WinPanel/Card/CloseBtn");
    EXPECT_FALSE(Active("Canvas/WinPanel"));
    EXPECT_EQ(turns, 2);

    for (const char* key : SceneCtrl::kBossKeys) P().SetInt(key, 1);
    manager->ShowWinPanel();
    Console("click Canvas/WinPanel/Card/TurnBtn");
    EXPECT_EQ(int(PlayerTable::Instance().isFirstGame), 1);
    EXPECT_EQ(int(PlayerTable::Instance().isHaveRole), 0);
    EXPECT_EQ(P().GetInt("ScoIsDead", 0), 1);  // cleared when the bar is full, not before
    Run(2.6f);
    for (const char* key : SceneCtrl::kBossKeys) EXPECT_EQ(P().GetInt(key, -1), 0) << key;
    EXPECT_EQ(P().GetInt("GameOver", 0), 1);
    Run(1.5f);
    ASSERT_EQ(engine().scenes().activeScene(), 1);
    // The start screen skips its title and offers the egg choice.
    EXPECT_TRUE(Active("Canvas/SelectPanel"));
    EXPECT_FALSE(Active("Canvas/StartPanel"));
    EXPECT_NE(Analytics().find("clickReborn"), std::string::npos);
}

TEST_F(Session, TheTipBarDrawsOverTheHudAndUnderEveryPanel) {
    EnterWorld();
    manager->ShowMissonTips("tip");
    engine::Transform& canvas = engine::Console::FindAnyByPath("Canvas")->transform();
    // Drawing order among the canvas's children: later ones draw over earlier ones.
    auto order = [&](const std::string& path) {
        engine::Transform* t = &engine::Console::FindAnyByPath(path)->transform();
        while (t->parent() != &canvas) t = t->parent();
        return t->GetSiblingIndex();
    };
    const int tip = order("Canvas/TipLayer/TipBar");
    EXPECT_GT(tip, order("Canvas/UICanvasControllerInput"));
    EXPECT_GT(tip, order("Canvas/GamePanel"));
    for (const char* hud : {"Canvas/MenuButtons", "Canvas/OnlineReward", "Canvas/SmallMap"})
        EXPECT_GT(tip, order(hud)) << hud;
    int panels = 0;
    for (int i = 0; i < canvas.childCount(); ++i) {
        engine::Transform* child = canvas.GetChild(i);
        const bool dimmed = child->Find("Dim") || child->Find("Popup/Dim");
        if (!dimmed && child->gameObject().name() != "LoadingPanel") continue;
        ++panels;
        EXPECT_LT(tip, i) << child->gameObject().name();
    }
    EXPECT_GE(panels, 12);
    // A second tip comes to the front of its layer only.
    manager->ShowMissonTips("again");
    EXPECT_EQ(order("Canvas/TipLayer/TipBar"), tip);
}

TEST_F(Session, ANewTipReplacesTheOldAndStaysItsOwnThreeSeconds) {
    EnterWorld();
    manager->ShowMissonTips("first");
    EXPECT_TRUE(TipShown());
    Run(2.0f);
    manager->ShowMissonTips("second");
    EXPECT_EQ(Ask("text Canvas/TipLayer/TipBar/tipsText"), "text second");
    Run(2.0f);  // 4 s after the first: still up
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(TipText(), "second");
    Run(1.1f);
    EXPECT_FALSE(TipShown());
}

// A level-up's region tip would sit dimmed behind the growth panels: it waits until the level-up card
// and the attribute cards are gone, then stays its full three seconds.
TEST_F(Session, ATipArrivingBehindTheGrowthPanelsWaitsForThemAndThenStaysItsTime) {
    EnterWorld(10);
    manager->ShowMissonTips("older");
    ASSERT_TRUE(TipShown());
    LevelUpPanel& levelUp = *GamePanel::Instance->LvUpPanel;
    levelUp.LvUp(12);  // publishes the tip of the 苣薢海岸 region
    EXPECT_FALSE(TipShown()) << "the older tip is replaced at once";
    Run(4.0f);  // longer than a tip's time: it still waits
    EXPECT_FALSE(TipShown());
    manager->ShowMissonTips("newest");  // the latest message still replaces the waiting one
    levelUp.Confirm();
    Run(1.0f);
    PropSelectPanel& props = *levelUp.propSelectPanel;
    ASSERT_TRUE(props.gameObject()->activeInHierarchy());
    EXPECT_FALSE(TipShown());
    props.Choose(0);
    for (int i = 0; i < 60 && props.gameObject()->activeInHierarchy(); ++i) {
        EXPECT_FALSE(TipShown());
        Run(0.05f);
    }
    ASSERT_FALSE(props.gameObject()->activeInHierarchy());
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(TipText(), "newest");
    Run(2.8f);
    EXPECT_TRUE(TipShown());
    Run(0.4f);
    EXPECT_FALSE(TipShown());
    // With no panel up, a tip shows at once.
    manager->ShowMissonTips("free");
    EXPECT_TRUE(TipShown());
}

TEST_F(Session, BossTipConfirmRunsOnlyTheLatestActionThenHintsOnce) {
    EnterWorld(15);
    GameManager::BackFromBoss = true;
    std::vector<int> ran;
    manager->ShowBossTipPanel(
        true, "是否进入?", [&] { ran.push_back(1); }, "Boss挑战");
    manager->ShowBossTipPanel(
        true, "轮回转世,重新开启新的进化路线!", [&] { ran.push_back(2); }, "轮回转世");
    EXPECT_TRUE(PlayerCtrl::isGod);
    EXPECT_TRUE(Active("Canvas/BossTipPanel"));
    Run(0.6f);
    EXPECT_TRUE(Active("Canvas/BossTipPanel"));
    EXPECT_EQ(Ask("text Canvas/BossTipPanel/TipBg/title"), "text 轮回转世");
    Console("click Canvas/BossTipPanel/TipBg/ConfirmBtn");
    EXPECT_EQ(ran, std::vector<int>{2});
    Run(0.6f);
    EXPECT_FALSE(Active("Canvas/BossTipPanel"));
    EXPECT_FALSE(PlayerCtrl::isGod);
    EXPECT_FALSE(GameManager::BackFromBoss);
    // Five seconds after the confirm, the popup sends the player off to level up.
    Run(4.5f);
    ASSERT_TRUE(manager->_Popup);
    EXPECT_EQ(manager->_Popup->titleText(), "提示");
    EXPECT_EQ(manager->_Popup->tipsText(), "点击地图, 前往合适的地点去升级");
    manager->_Popup->Confirm();
    EXPECT_TRUE(GameManager::BackFromBoss);

    // The close control closes without running anything.
    manager->ShowBossTipPanel(
        true, "?", [&] { ran.push_back(3); }, "Boss挑战");
    Run(0.6f);
    Console("click Canvas/BossTipPanel/TipBg/CloseBtn");
    Run(0.6f);
    EXPECT_FALSE(Active("Canvas/BossTipPanel"));
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(Session, FirstVisitShowsTheGuideWhoseCloseEndsInvulnerability) {
    EnterWorld(1, [] { engine::Prefs().SetInt("ShowGuide", 0); });
    EXPECT_FALSE(Active("Canvas/UserGuidePanel"));
    Run(0.6f);  // 1.5 s after the manager first ran
    EXPECT_TRUE(Active("Canvas/UserGuidePanel"));
    EXPECT_TRUE(PlayerCtrl::isGod);
    EXPECT_EQ(P().GetInt("ShowGuide", 0), 1);
    EXPECT_FALSE(Active("Canvas/RewardPanel"));  // the reward offer waits until the guide is read
    Console("click Canvas/UserGuidePanel/Card/GuideCloseBtn");
    EXPECT_FALSE(Active("Canvas/UserGuidePanel"));
    EXPECT_FALSE(PlayerCtrl::isGod);
    // A first life is offered the egg reward, after the guide; a later one is not.
    EXPECT_TRUE(Active("Canvas/RewardPanel"));
    Console("click Canvas/RewardPanel/Card/AdGetBtn");
    EXPECT_FALSE(Active("Canvas/RewardPanel"));
    EXPECT_EQ(TipText(), "成功解锁<color=#ffff00>红莲火龙蛋</color>!");
    EXPECT_FALSE(PlayerCtrl::isGod);
    EnterWorld(1, [] { PlayerTable::Instance().isFirstGame = 1; });
    EXPECT_FALSE(Active("Canvas/RewardPanel"));
    EXPECT_FALSE(Active("Canvas/UserGuidePanel"));
}

TEST_F(Session, MemoryIsReclaimedEveryIntervalFrames) {
    EnterWorld();
    const int before = manager->reclaimCount();
    engine().Step(100);
    EXPECT_EQ(manager->reclaimCount() - before, 2);
}

TEST_F(Session, GetEatsTheFruitTouchedLastAndHealsOnce) {
    EnterWorld(20);
    auto fruit = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* item = go->AddComponent<Item>();
        item->ItemName = name;
        item->ItemDesc = "恢复生命";
        item->HideNode = engine::GameObject::Create("Fruit", &go->transform());
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        item->boxCollider = box;
        return item;
    };
    Item* a = fruit("血龙果A");
    Item* b = fruit("血龙果B");
    PlayerTable& t = PlayerTable::Instance();
    t.hp = float(t.maxHp) - 20;  // less than a tenth short
    int hpEvents = 0;
    Messenger::AddListener<>("UpdatePlayerHp", [&] { ++hpEvents; });
    Messenger::Broadcast<bool, Item*>("ShowItemInfo", true, a);
    EXPECT_TRUE(Active("Canvas/ItemPanel"));
    Messenger::Broadcast<bool, Item*>("ShowItemInfo", false, a);
    EXPECT_FALSE(Active("Canvas/ItemPanel"));
    Messenger::Broadcast<bool, Item*>("ShowItemInfo", true, b);
    EXPECT_EQ(Ask("text Canvas/ItemPanel/itmeName"), "text 血龙果B");
    Console("click Canvas/ItemPanel/GetBtn");
    EXPECT_FALSE(Active("Canvas/ItemPanel"));
    EXPECT_TRUE(a->isRipe());
    EXPECT_FALSE(b->isRipe());
    EXPECT_FLOAT_EQ(t.hp, t.maxHp);  // a tenth of the maximum, clamped at full
    EXPECT_EQ(hpEvents, 1);
    // At full health the fruit is eaten without a health event.
    Messenger::Broadcast<bool, Item*>("ShowItemInfo", true, a);
    Console("click Canvas/ItemPanel/GetBtn");
    EXPECT_FALSE(a->isRipe());
    EXPECT_EQ(hpEvents, 1);
}
