// A monster's life: the size it is born with, its death into an edible body, and its return.
#include <cmath>

#include "CreatureFixture.h"
#include "creatures/HeadHPPanel.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"

namespace {
struct SizeCase {
    EnemyType type;
    float scale;
    int extraLevels;
    float factor;
    float expectedScale;  // the fox is always born at size 1
};
}  // namespace

using EnemyLife = CreatureFixture;

TEST_F(EnemyLife, SizeFactorsGiveTheirLevelsAndStrength) {
    const SizeCase cases[] = {
        {EnemyType::豺狼, 1.0f, 0, 1.0f, 1.0f},   {EnemyType::豺狼, 1.5f, 1, 1.1f, 1.5f},
        {EnemyType::豺狼, 1.75f, 3, 1.3f, 1.75f}, {EnemyType::豺狼, 1.2f, 0, 1.0f, 1.2f},
        {EnemyType::九尾, 1.75f, 0, 1.0f, 1.0f},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::string(EnumNameOf<EnemyType>(int(c.type))) + " at " + std::to_string(c.scale));
        const EnemyInfo base = EnemyTable::Instance().GetEnemyInfo(int(c.type));
        EnemyAi* ai = Spawn(c.type, 300, 300, {c.scale});
        ASSERT_NE(ai, nullptr);
        const EnemyInfo& info = ai->currentEnemyInfo;
        EXPECT_EQ(info.lv, base.lv + c.extraLevels);
        EXPECT_FLOAT_EQ(info.hp, base.hp * c.factor);
        EXPECT_FLOAT_EQ(info.maxHp, base.hp * c.factor);
        EXPECT_FLOAT_EQ(info.atkValue, base.atkValue * c.factor);
        EXPECT_FLOAT_EQ(info.exp, base.exp * c.factor);
        EXPECT_FLOAT_EQ(ai->scale, c.expectedScale);
        EXPECT_FLOAT_EQ(info.atkDis, base.atkDis * (c.expectedScale + 0.1f));
        EXPECT_NEAR(ai->transform().localScale().x, c.expectedScale, 1e-5f);
        // The table itself is untouched: the next monster starts from the same record.
        EXPECT_FLOAT_EQ(EnemyTable::Instance().GetEnemyInfo(int(c.type)).hp, base.hp);
    }
}

TEST_F(EnemyLife, DiesOnceIntoAnEdibleBodyAndRevivesAtHomeWithItsRecord) {
    PlacePlayer(200, 200);  // far away: nothing notices the beast
    EnemyAi* ai = Spawn(EnemyType::鸡, 300, 300, {1.5f});
    ASSERT_NE(ai, nullptr);
    Run(1);
    const EnemyInfo born = ai->currentEnemyInfo;
    const glm::vec3 home = ai->startPoint;
    EXPECT_EQ(ai->gameObject()->layer(), Layer("Enemy"));
    EXPECT_FALSE(ai->AITrigger->enabled());

    ai->UpdateEnemyHp(born.hp + 5);
    EXPECT_EQ(ai->AIState, AIState::Die);
    EXPECT_TRUE(ai->isDying);
    EXPECT_EQ(ai->gameObject()->layer(), Layer("EnemyDie"));
    EXPECT_TRUE(ai->AITrigger->enabled());
    EXPECT_FALSE(ai->AICollider->enabled());
    EXPECT_FALSE(ai->agent->enabled());

    // A further blow on the body only clears isDying; a request to stand up is refused.
    ai->UpdateEnemyHp(10);
    EXPECT_FALSE(ai->isDying);
    EXPECT_FLOAT_EQ(ai->currentEnemyInfo.hp, -15);
    ai->SetEnemyState(AIState::Chase);
    EXPECT_EQ(ai->AIState, AIState::Die);

    // Eaten: the eater hides it. It comes back all the same, at its reset time and not before.
    Run(1);
    ai->gameObject()->SetActive(false);
    Run(float(born.resetTime) - 3);
    EXPECT_FALSE(ai->gameObject()->activeSelf());
    Run(3);
    ASSERT_TRUE(ai->gameObject()->activeInHierarchy());
    EXPECT_EQ(ai->gameObject()->layer(), Layer("Enemy"));
    EXPECT_FLOAT_EQ(ai->currentEnemyInfo.hp, born.maxHp);
    EXPECT_EQ(ai->currentEnemyInfo.lv, born.lv);  // the size bonus stays
    EXPECT_EQ(ai->currentEnemyInfo.enemyAtkType, born.enemyAtkType);
    EXPECT_TRUE(ai->AICollider->enabled());
    EXPECT_FALSE(ai->AITrigger->enabled());
    EXPECT_TRUE(ai->agent->isOnNavMesh());
    EXPECT_NEAR(ai->transform().localScale().y, 1.5f, 1e-5f);
    EXPECT_TRUE(ai->AIState == AIState::Patrol || ai->AIState == AIState::Idle);
    EXPECT_EQ(ai->startPoint, home);
}

TEST_F(EnemyLife, RevivedWhileItsRegionIsHiddenSetsOutWhenShownAgain) {
    PlacePlayer(200, 200);
    EnemyAi* ai = Spawn(EnemyType::鸡, 300, 300);
    ASSERT_NE(ai, nullptr);
    engine::GameObject* region = engine::GameObject::Create("Region");
    ai->transform().SetParent(&region->transform());
    Run(1);
    const EnemyInfo born = ai->currentEnemyInfo;
    ai->UpdateEnemyHp(born.hp + 5);
    ASSERT_EQ(ai->AIState, AIState::Die);
    region->SetActive(false);  // the beast went to an arena
    Run(float(born.resetTime) + 1);
    ASSERT_TRUE(ai->gameObject()->activeSelf());  // revived, still hidden with its region
    EXPECT_FLOAT_EQ(ai->currentEnemyInfo.hp, born.maxHp);

    region->SetActive(true);
    Run(0.5f);
    EXPECT_TRUE(ai->agent->isOnNavMesh());
    EXPECT_EQ(ai->AIState, AIState::Patrol);
    EXPECT_TRUE(ai->agent->hasPath() || ai->agent->pathPending());
}
