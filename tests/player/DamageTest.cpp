// Damage, regeneration and death of the beast.
#include "PlayerFixture.h"
#include "core/Messenger.h"
#include "platform/prefs/PrefStore.h"
#include "player/CheckEnemy.h"

namespace {
class Damage : public PlayerWorld {};
}  // namespace

TEST_F(Damage, HurtsByTheWholeAmountFloatsItsWholePartAndIgnoresItWhileInvulnerable) {
    EnterWorld();
    PlayerTable& table = PlayerTable::Instance();
    int hpEvents = 0, hitEvents = 0;
    Messenger::AddListener("UpdatePlayerHp", [&] { ++hpEvents; });
    Messenger::AddListener("ShowHitImgAni", [&] { ++hitEvents; });
    const float full = table.maxHp;
    ASSERT_GT(full, 20);
    EXPECT_FLOAT_EQ(table.hp, full);  // a new model starts at full health

    player->UpdatePlayerHp(12.7f);
    EXPECT_NEAR(table.hp, full - 12.7f, 1e-3);
    EXPECT_EQ(hpEvents, 1);
    EXPECT_EQ(hitEvents, 1);
    EXPECT_EQ(LastText(), "- 12");
    EXPECT_TRUE(player->animator()->GetCurrentAnimatorStateInfo().IsName("Hurt"));

    PlayerCtrl::isGod = true;
    const auto texts = FloatingTexts().size();
    player->UpdatePlayerHp(50);
    EXPECT_NEAR(table.hp, full - 12.7f, 1e-3);
    EXPECT_EQ(hpEvents, 1);
    EXPECT_EQ(hitEvents, 1);
    EXPECT_EQ(FloatingTexts().size(), texts);
    PlayerCtrl::isGod = false;

    // A negative damage heals.
    player->UpdatePlayerHp(-2.7f);
    EXPECT_NEAR(table.hp, full - 10, 1e-3);
}

TEST_F(Damage, RegenerationTicksEveryThreeSecondsAndStopsAtFull) {
    EnterWorld();
    PlayerTable& table = PlayerTable::Instance();
    table.hpReceiveRate = 10;
    // Nothing in sight: the monsters around the birth point would keep regeneration off.
    player->ModelNode->GetComponent<CheckEnemy>()->SetEnabled(false);
    const float full = table.maxHp;
    player->UpdatePlayerHp(4);
    player->isAutoRecive = true;  // the last enemy left the beast's sight
    Run(2.9f);
    EXPECT_NEAR(table.hp, full - 4, 1e-3);
    EXPECT_TRUE(player->HealthLoopEffect->activeSelf());
    Run(0.15f);
    EXPECT_NEAR(table.hp, full - 1, 1e-3);
    EXPECT_EQ(LastText(), "+ 3");
    EXPECT_TRUE(player->isAutoRecive);
    // The next tick reaches the maximum: clamped, and regeneration ends.
    Run(3.0f);
    EXPECT_FLOAT_EQ(table.hp, full);
    EXPECT_FALSE(player->isAutoRecive);
    Run(0.1f);
    EXPECT_FALSE(player->HealthLoopEffect->activeSelf());
    // Any attack press stops it, even one still cooling down.
    player->UpdatePlayerHp(5);
    player->isAutoRecive = true;
    player->isAtkCD = false;
    Console("press Attack");
    EXPECT_FALSE(player->isAutoRecive);
}

TEST_F(Damage, DeathComesOncePerLifeAndTheLosePanelThreeSecondsLater) {
    EnterWorld();
    int loses = 0;
    PlayerCtrl::LoseHandler = [&] { ++loses; };
    PlayerTable& table = PlayerTable::Instance();
    player->UpdatePlayerHp(table.maxHp + 100);
    EXPECT_FLOAT_EQ(table.hp, 0);
    EXPECT_TRUE(PlayerCtrl::isDie);
    EXPECT_TRUE(PlayerCtrl::isGod);
    EXPECT_FALSE(PlayerCtrl::canMove);
    EXPECT_TRUE(player->animator()->GetCurrentAnimatorStateInfo().IsName("Die"));
    // Blows after death are ignored: no second death.
    player->UpdatePlayerHp(10);
    EXPECT_FLOAT_EQ(table.hp, 0);
    // A dead beast does not walk.
    const glm::vec3 at = Position();
    Console("input move 0 1");
    Run(2.9f);
    EXPECT_EQ(loses, 0);
    EXPECT_NEAR(glm::length(Position() - at), 0, 0.05f);
    Run(0.2f);
    EXPECT_EQ(loses, 1);
    Run(4);
    EXPECT_EQ(loses, 1);
    PlayerCtrl::LoseHandler = nullptr;
}

TEST_F(Damage, AttackCoolsDownAndSkillsBlockIt) {
    EnterWorld();
    const std::string before = Analytics();
    Console("press Attack");
    EXPECT_FALSE(player->isAtkCD);
    const auto state = player->animator()->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(state.IsName("Atk_1") || state.IsName("Atk_2"));
    Run(1.05f);  // the cool-down of the tuning table
    EXPECT_TRUE(player->isAtkCD);
    // During the 1.5 s of a skill an attack press does nothing at all, not even the analytics.
    player->Skill();
    player->isAutoRecive = true;
    Console("press Attack");
    EXPECT_TRUE(player->isAutoRecive);
    Run(1.6f);
    EXPECT_TRUE(player->SkillComplete);
    player->Eat();  // the eat button shows only with a body in reach
    EXPECT_FALSE(player->isAtkCD);
    Run(1.4f);
    EXPECT_FALSE(player->isAtkCD);  // an eat cools down for 1.5 s
    Run(0.2f);
    EXPECT_TRUE(player->isAtkCD);
    const std::string after = Analytics().substr(before.size());
    EXPECT_EQ(Count(after, "firstAttack"), 1);
    EXPECT_EQ(Count(after, "firstEat"), 1);
}
