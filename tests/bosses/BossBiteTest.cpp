// The beast's bite and meal on an arena boss: the damage of attack less the boss's defence, the body
// on the dead layer at zero health, and eating it recording the defeat once with its reward.
#include "BossFixture.h"
#include "player/BiteTargets.h"
#include "player/PlayerModelCtrl.h"

namespace {

class BossBite : public BossFixture {
  protected:
    PlayerModelCtrl& Beast() { return *Player()->GetComponentInChildren<PlayerModelCtrl>(); }
    std::vector<engine::Collider*> Colliders(engine::GameObject& go) {
        std::vector<engine::Collider*> out;
        for (auto* c : go.GetComponentsInChildren<engine::Collider>()) out.push_back(c);
        return out;
    }
};

TEST_F(BossBite, BitesTakeAttackLessDefenceAndEatingTheBodyRecordsTheDefeatOnce) {
    Enter(0);
    BossAI* boss = Boss(0);
    ASSERT_NE(boss, nullptr);
    Tough();
    PlayerTable& table = PlayerTable::Instance();
    table.atkValue = boss->currentEnemyInfo.def + 1000;
    const float before = boss->currentEnemyInfo.hp;
    auto found = Colliders(*boss->gameObject());
    ASSERT_FALSE(found.empty());

    BiteTargets::Bite(Beast(), found);
    const float lost = before - boss->currentEnemyInfo.hp;
    EXPECT_GE(lost, 850 - 0.5f);
    EXPECT_LE(lost, 1150 + 0.5f);

    for (int i = 0; i < 10000 && boss->currentEnemyInfo.hp > 0; ++i) BiteTargets::Bite(Beast(), found);
    ASSERT_LE(boss->currentEnemyInfo.hp, 0);
    EXPECT_EQ(boss->gameObject()->layer(), engine::Layers::NameToLayer("EnemyDie"));
    const float hpAtDeath = boss->currentEnemyInfo.hp;
    BiteTargets::Bite(Beast(), found);  // a dead boss takes no more bites
    EXPECT_EQ(boss->currentEnemyInfo.hp, hpAtDeath);

    Run(2.0f);  // the death clip
    const int coins = table.coin;
    BiteTargets::Eat(Beast(), *boss->gameObject());
    Run(8.0f);
    EXPECT_EQ(engine::Prefs().GetInt("ScoIsDead", 0), 1);
    EXPECT_FALSE(boss->gameObject()->activeSelf());
    EXPECT_GT(table.coin, coins);
    const std::string log = Analytics();
    EXPECT_EQ(log.find("defeatFirstBoss"), log.rfind("defeatFirstBoss"));
    EXPECT_NE(log.find("defeatFirstBoss"), std::string::npos);
}

}  // namespace
