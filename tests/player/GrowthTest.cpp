// Experience, level-ups and their panel, the attribute cards, and evolution with the growth show.
#include "PlayerFixture.h"
#include "core/Messenger.h"
#include "menus/Popup.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/GamePanel.h"
#include "progression/LevelUpPanel.h"
#include "progression/PropCardTable.h"
#include "progression/PropData.h"
#include "progression/PropSelectPanel.h"
#include "progression/RoleSelectPanel.h"

namespace {
// Drives the growth panels through published messages and clicks by path, then compares labels,
// records and stored values. The panel helpers dereference what they find at once, so the world
// must be entered before they are called.
class Growth : public PlayerWorld {
  protected:
    void EnterWorldQuietly(int index = 0) {
        EnterWorld(index);
        QuietPanels();
    }
    GamePanel& Hud() { return *GamePanel::Instance; }
    PropSelectPanel& Props() { return *engine::GameObject::FindObjectOfType<PropSelectPanel>(true); }
    RoleSelectPanel& Roles() { return *engine::GameObject::FindObjectOfType<RoleSelectPanel>(true); }
    LevelUpPanel& LevelUp() { return *engine::GameObject::FindObjectOfType<LevelUpPanel>(true); }
    // An empty reference gives "?", so a missing label shows up as a failed comparison and not as
    // a crash.
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text() : "?"; }
    void Exp(float amount) { Console("publish UpdatePlayerExp float:" + std::to_string(amount)); }
};
}  // namespace

TEST_F(Growth, ExperienceFillsTheBarAndLevelsUpASecondLaterKeepingTheExtra) {
    EnterWorldQuietly();
    PlayerTable& t = PlayerTable::Instance();
    t.exp = 90;
    t.maxExp = 100;
    const int lv = t.lv;
    const float atk = t.atkValue;
    // 90 + 30 = 120 passes the threshold of 100. The bar is held full at 100 and the extra 20 is
    // kept back until the level-up a second later.
    Exp(30);
    EXPECT_FLOAT_EQ(t.exp, 100);
    EXPECT_FLOAT_EQ(Hud().expProgress->fillAmount, 1);
    // The old level is stored before the level-up, which lets the card show both numbers.
    EXPECT_EQ(engine::Prefs().GetInt("CurrentLv", 0), lv);
    // 0.9 s and then 0.2 s bracket the one-second delay: no level yet at 0.9 s, one more at 1.1 s.
    Run(0.9f);
    EXPECT_EQ(t.lv, lv);
    Run(0.2f);
    EXPECT_EQ(t.lv, lv + 1);
    EXPECT_FLOAT_EQ(t.exp, 20);
    // The divisor is read after the level-up, since the new level may have a different threshold
    // from the 100 set above.
    EXPECT_NEAR(Hud().expProgress->fillAmount, 20 / t.maxExp, 1e-4);
    // The level-up card shows before and after and the HUD redrew.
    EXPECT_TRUE(LevelUp().gameObject()->activeSelf());
    EXPECT_EQ(Text(LevelUp().CurrentLv), std::to_string(lv));
    EXPECT_EQ(Text(LevelUp().NextLv), std::to_string(lv + 1));
    EXPECT_EQ(Text(LevelUp().CurrentAtk), std::to_string(int(atk)));
    EXPECT_GT(t.atkValue, atk);
    EXPECT_EQ(Text(Hud().lvText), "等级 " + std::to_string(lv + 1));
    EXPECT_TRUE(PlayerCtrl::isGod);  // a panel is open
    // Its confirm closes it and opens the attribute cards.
    Console("click LvUpPanel/Frame/ConfirmBtn");
    Run(0.4f);
    EXPECT_FALSE(LevelUp().gameObject()->activeSelf());
    EXPECT_TRUE(Props().gameObject()->activeSelf());
    EXPECT_TRUE(PlayerCtrl::isGod);
}

TEST_F(Growth, AGainLargerThanTheThresholdDropsWhatWasHeldAndAppliesTheFinalLevel) {
    EnterWorldQuietly();
    PlayerTable& t = PlayerTable::Instance();
    t.exp = 90;
    t.maxExp = 100;
    const int lv = t.lv;
    // The gain alone is above the threshold of 100, so the 90 already held is lost: 150 - 100
    // leaves 50, where keeping it would have left 140.
    Exp(150);
    EXPECT_EQ(t.lv, lv);  // the level itself waits for the card
    EXPECT_FLOAT_EQ(t.exp, 50);
    Run(1.1f);
    EXPECT_EQ(t.lv, lv + 1);
    EXPECT_EQ(Text(LevelUp().NextLv), std::to_string(lv + 1));
    // During the experience boost, 100 counts as 130.
    GamePanel::rate = 1.3f;
    const float before = t.exp;
    Exp(10);
    EXPECT_NEAR(t.exp, before + 13, 1e-3);
    // The rate is static and would otherwise stay at 1.3 for the tests that follow.
    GamePanel::rate = 1;
}

TEST_F(Growth, TargetBoxShowsHealthCutToWholeAndClosesAtZero) {
    EnterWorldQuietly();
    // Current health is cut to a whole number and held at 0 or above, while the maximum keeps its
    // fraction, as in 7/12.5.
    EXPECT_EQ(GamePanel::HealthText(12.9f, 300), "12/300");
    EXPECT_EQ(GamePanel::HealthText(-4, 300), "0/300");
    EXPECT_EQ(GamePanel::HealthText(7, 12.5f), "7/12.5");
    EnemyInfo r;
    r.aiName = "山鸡";
    r.lv = 3;
    r.hp = 12.9f;
    r.maxHp = 300;
    Hud().ShowEnemyInfo(r, true);
    EXPECT_TRUE(Hud().MonsterInfoObj->activeSelf());
    EXPECT_EQ(Text(Hud().MonsterHp), "12/300");
    EXPECT_EQ(Text(Hud().MonsterLv), "Lv:3");
    r.hp = -4;
    // The flag still asks for the box to be shown. Health at or below zero overrides it, and the
    // label is updated before the box closes.
    Hud().ShowEnemyInfo(r, true);
    EXPECT_EQ(Text(Hud().MonsterHp), "0/300");
    EXPECT_FALSE(Hud().MonsterInfoObj->activeSelf());
    // Above level 60 the rank reads 神明.
    PlayerTable::Instance().lv = 61;
    Hud().InitData();
    EXPECT_EQ(Text(Hud().classText), "神明");
}

TEST_F(Growth, LevelTenOfTheFirstRankOffersEvolution) {
    EnterWorldQuietly();
    int canBigUp = 0;
    Messenger::AddListener("CanBigUp", [&] { ++canBigUp; });
    engine::Prefs().SetInt("CurrentLv", 8);
    LevelUp().LvUp(9);
    EXPECT_EQ(PlayerTable::Instance().lv, 9);
    EXPECT_EQ(canBigUp, 0);
    // With 0 as the argument the level moves from 9 to 10, which is the step that must announce
    // the evolution.
    LevelUp().LvUp(0);
    EXPECT_EQ(PlayerTable::Instance().lv, 10);
    EXPECT_EQ(canBigUp, 1);
    EXPECT_TRUE(Find("Canvas/UICanvasControllerInput/EvolveBtn"));
    // A rank-1 beast at level 10 may not evolve.
    PlayerTable::Instance().stateType = 1;
    LevelUp().LvUp(10);
    EXPECT_EQ(canBigUp, 1);
}

TEST_F(Growth, EveryCardEffectLandsInTheRecord) {
    EnterWorldQuietly();
    PlayerTable& t = PlayerTable::Instance();
    // Attack, defence and maximum health grow by a share of this base record and not of the
    // current total. With a base attack of 50, a card of 0.2 adds 10 however high attack already
    // is.
    const MonsterData& base = *t.GetMonsterData(t.stateType, t.monsterId);
    struct Case {
        const char* field;
        CardInfo card;
    };
    auto card = [](auto set) {
        CardInfo c;
        set(c);
        return c;
    };
    const std::vector<Case> cases = {
        {"atk", card([](CardInfo& c) { c.addAtk = 0.2f; })},
        {"def", card([](CardInfo& c) { c.addDef = 0.35f; })},
        {"hp", card([](CardInfo& c) { c.addHpMax = 0.4f; })},
        {"size", card([](CardInfo& c) { c.addVolume = 0.15f; })},
        {"skill", card([](CardInfo& c) { c.addSkillDamage = 0.3f; })},
    };
    PropSelectPanel& p = Props();
    for (const Case& c : cases) {
        const float atk = t.atkValue, def = t.def, maxHp = t.maxHp, hp = t.hp, dmg = t.skillDamage;
        const glm::vec3 scale = t.originalScale;
        // Each card is applied alone and all the attributes are compared afterwards, so a card
        // that also moved a second attribute would fail its case.
        p.addProp({c.card}, 0);
        EXPECT_NEAR(t.atkValue, atk + base.atkValue * c.card.addAtk, 1e-3) << c.field;
        EXPECT_NEAR(t.def, def + base.def * c.card.addDef, 1e-3) << c.field;
        EXPECT_NEAR(t.maxHp, maxHp + base.hp * c.card.addHpMax, 1e-3) << c.field;
        EXPECT_FLOAT_EQ(t.hp, hp) << c.field;  // health itself is not raised
        // Skill damage, like the size below, takes the card's number as it stands, with no base
        // value to multiply.
        EXPECT_NEAR(t.skillDamage, dmg + c.card.addSkillDamage, 1e-4) << c.field;
        EXPECT_NEAR(glm::vec3(t.originalScale).x, scale.x + c.card.addVolume, 1e-4) << c.field;
    }
    // The record changes at once but the body grows into its new size over time, so the model is
    // measured only after a wait.
    Run(1.1f);
    EXPECT_NEAR(player->PlayerModel->transform().localScale().x, glm::vec3(t.originalScale).x, 1e-3);

    // The speed bonus is re-added whole: +1, then +2 more.
    CardInfo fast;
    fast.addMoveSpeed = 1;
    const float speed = t.runSpeed;
    // The speed total is static and may hold earlier picks. From zero, the first card makes it 1
    // and the second 2, and each time the whole total is added: 1 + 2 = 3.
    PropData::addSpeed = 0;
    p.addProp({fast}, 0);
    EXPECT_NEAR(t.runSpeed, speed + 1, 1e-4);
    p.addProp({fast}, 0);
    EXPECT_NEAR(t.runSpeed, speed + 3, 1e-4);
    // Cool-down reduction stops at 0.8.
    CardInfo cd;
    cd.reduceSkillCD = 0.3f;
    PropData::reduceSkillCD = 0;
    // Three cards of 0.3 would add up to 0.9, so the third is the one that meets the limit.
    for (int i = 0; i < 3; ++i) p.addProp({cd}, 0);
    EXPECT_FLOAT_EQ(PropData::reduceSkillCD, 0.8f);
}

TEST_F(Growth, PaidCardsCostCoinsOrAVideoAndTheFreeOneNothing) {
    EnterWorldQuietly();
    PlayerTable& t = PlayerTable::Instance();
    PropSelectPanel& p = Props();
    p.gameObject()->SetActive(true);
    Run(0.4f);
    // The first price must be above zero, as the test sets the purse to one coin less than it.
    ASSERT_GT(p.propItems[1].price, 0);
    ASSERT_GT(p.propItems[2].price, p.propItems[1].price);  // rarer is dearer
    // Too few coins: the video popup, and its confirm takes the card for nothing.
    t.coin = p.propItems[1].price - 1;
    const float atk = t.atkValue, def = t.def, hp = t.maxHp;
    Console("click PropSelectPanel/Frame/SelectBtn1");
    Popup* popup = engine::GameObject::FindObjectOfType<Popup>(true);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->titleText(), "金币不足?");
    // Opening the popup neither charges coins nor applies the card. Both stay as they were until
    // the popup is answered.
    EXPECT_EQ(t.coin, p.propItems[1].price - 1);
    EXPECT_TRUE(t.atkValue == atk && t.def == def && t.maxHp == hp);
    popup->Confirm();
    EXPECT_EQ(t.coin, p.propItems[1].price - 1);
    // The test does not know which card was dealt, so a rise in any one of the effects counts as
    // the card having been taken.
    EXPECT_TRUE(t.atkValue > atk || t.def > def || t.maxHp > hp || PropData::addSpeed > 0 ||
                PropData::reduceSkillCD > 0 || t.skillDamage > 1);
    Run(1.0f);
    EXPECT_FALSE(p.gameObject()->activeSelf());
    EXPECT_FALSE(PlayerCtrl::isGod);
    // Exactly enough coins: bought, nothing left.
    p.gameObject()->SetActive(true);
    Run(0.4f);
    t.coin = p.propItems[2].price;
    int coinEvents = 0;
    Messenger::AddListener("UpdateCoin", [&] { ++coinEvents; });
    Console("click PropSelectPanel/Frame/SelectBtn2");
    EXPECT_EQ(t.coin, 0);
    EXPECT_EQ(coinEvents, 1);
    Run(1.0f);
    EXPECT_FALSE(p.gameObject()->activeSelf());
}

TEST_F(Growth, EvolutionOffersTheNextRankAndTheGrowthBuildsTheChosenBeast) {
    EnterWorldQuietly();
    PlayerTable& t = PlayerTable::Instance();
    t.lv = 10;
    RoleSelectPanel& r = Roles();
    // Stored rank 0: the cards come from the 猛兽 pool, card 0 its first beast, the paid ones never it.
    for (int i = 0; i < 5; ++i) {
        // Activating the panel deals the cards. It is done five times because one deal could meet
        // the rules for the paid cards by luck.
        r.gameObject()->SetActive(true);
        Run(0.05f);
        EXPECT_EQ(r.TmpStateType, 1);
        EXPECT_EQ(r.roleItems[0].RoleName, t.M_Pool.Monsters[0].name);
        EXPECT_NE(r.roleItems[1].index, 0);
        EXPECT_NE(r.roleItems[2].index, 0);
        EXPECT_NE(r.roleItems[1].index, r.roleItems[2].index);
        // The index is a position in the pool and not a monsterId, so it can look up the price
        // directly.
        EXPECT_EQ(r.roleItems[1].price, t.M_Pool.Monsters[r.roleItems[1].index].price);
        r.gameObject()->SetActive(false);
    }
    // Rank 5 is offered rank 4.
    t.stateType = 5;
    // The rank offered is not always one higher: stored rank 0 leads to 1, but 5 leads down to 4.
    r.gameObject()->SetActive(true);
    Run(0.05f);
    EXPECT_EQ(r.TmpStateType, 4);
    r.gameObject()->SetActive(false);
    // Put back to the first rank, because the purchase below expects to arrive at rank 1.
    t.stateType = 0;

    // Buy card 1 with exactly its price.
    r.gameObject()->SetActive(true);
    Run(0.4f);
    const int chosen = r.roleItems[1].index;
    t.coin = r.roleItems[1].price;
    std::vector<int> started;
    Messenger::AddListener<int>("StartBigUp", [&](int i) { started.push_back(i); });
    Console("click RoleSelectPanel/Frame/SelectBtn1");
    EXPECT_EQ(t.coin, 0);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], chosen);
    EXPECT_EQ(t.stateType, 1);  // the rank is stored at the choice
    // Rank and beast change at different times. The record still names the first beast of the old
    // pool here and takes the chosen one only when the growth has finished.
    EXPECT_EQ(t.monsterId, int(t.Y_Pool.Monsters[0].monsterId));
    // The growth: progress over BigUpTime, then the old beast shrinks and the new one pops in.
    ASSERT_TRUE(Hud().ClassProgressObj->activeSelf());
    // The reference reads as empty once its object is destroyed, which is how the check further
    // down sees that the old body is gone.
    engine::Ref<engine::GameObject> old = player->PlayerModel;
    Run(2.6f);
    EXPECT_FALSE(Hud().ClassProgressObj->activeSelf());
    // Evolving also brings a level, from 10 to 11.
    EXPECT_EQ(t.lv, 11);
    Run(1.0f);
    EXPECT_FALSE(old);
    ASSERT_TRUE(player->PlayerModel);
    EXPECT_EQ(player->PlayerModel->name(), t.M_Pool.Monsters[chosen].name + "(Clone)");
    EXPECT_EQ(t.monsterId, int(t.M_Pool.Monsters[chosen].monsterId));
    EXPECT_EQ(t.classInfo(), "猛兽");
    EXPECT_TRUE(Hud().ClassInfoObj->activeSelf());
    EXPECT_EQ(Text(Hud().classname), t.M_Pool.Monsters[chosen].name);
    EXPECT_TRUE(PlayerCtrl::canMove);
    // The new body starts at full health under its own maximum.
    EXPECT_FLOAT_EQ(t.hp, t.maxHp);
}

TEST_F(Growth, ReRollsAreFreeTwiceThenByVideo) {
    EnterWorldQuietly();
    RoleSelectPanel& r = Roles();
    r.gameObject()->SetActive(true);
    Run(0.4f);
    EXPECT_EQ(Text(r.RefashBtnText), "免费刷新(2/2)");
    Console("click RoleSelectPanel/Frame/RefashBtn");
    EXPECT_EQ(Text(r.RefashBtnText), "免费刷新(1/2)");
    Console("click RoleSelectPanel/Frame/RefashBtn");
    // The fallback is 2, so reading 0 proves that the count was really stored.
    EXPECT_EQ(engine::Prefs().GetInt("FreeCount", 2), 0);
    EXPECT_EQ(Text(r.RefashBtnText), "立即刷新");
    EXPECT_TRUE(r.AdIcon->activeSelf());
    // The third goes through a video (granted at once here): FreeCount -1, the label stays.
    Console("click RoleSelectPanel/Frame/RefashBtn");
    // The count goes on below zero, so a free re-roll is left only while it is positive; a test
    // for non-zero would make -1 free again.
    EXPECT_EQ(engine::Prefs().GetInt("FreeCount", 2), -1);
    EXPECT_EQ(Text(r.RefashBtnText), "立即刷新");
    // After three re-rolls the first card is still the pool's first beast.
    EXPECT_EQ(r.roleItems[0].RoleName, PlayerTable::Instance().M_Pool.Monsters[0].name);
}
