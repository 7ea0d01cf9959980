// Region spawners as the beast walks in and out: quotas filled once, never refilled, the first child
// left alone, placement that gives up instead of hanging, and the hunter.
#include <map>

#include "CreatureFixture.h"
#include "creatures/EnemyBorn.h"
#include "flow/SceneCtrl.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"
#include "player/PlayerCtrl.h"

class Spawning : public CreatureFixture {
  protected:
    // The first region: the beast of level 1 is born inside it.
    static constexpr glm::vec3 kHome{640, 0, 640};
    EnemyBorn* HomeSpawner() {
        engine::GameObject* go = Find("BigScene/Regions/XLY/EnemyBorn");
        return go ? go->GetComponent<EnemyBorn>() : nullptr;
    }
    static std::map<EnemyType, int> Census(const EnemyBorn& born) {
        std::map<EnemyType, int> n;
        for (engine::Transform* c : born.transform().children())
            if (auto* ai = c->gameObject().GetComponent<EnemyAi>()) ++n[ai->enemyType];
        return n;
    }
    // Somewhere in no region at all (between the first region and the coast).
    void LeaveRegions() { PlacePlayer(470, 470); }
};

TEST_F(Spawning, TheFirstVisitFillsTheQuotasAndAReturnDoesNotRefill) {
    EnemyBorn* born = HomeSpawner();
    ASSERT_NE(born, nullptr);
    Run(3);
    EXPECT_TRUE(born->isPlayerIn);
    EXPECT_FALSE(born->isFilling());
    int total = 0;
    const auto census = Census(*born);
    for (const EnemyCount& q : born->enemyBorn) {
        EXPECT_EQ(q.count, q.maxCount);
        EXPECT_EQ(census.count(q.enemyType) ? census.at(q.enemyType) : 0, q.maxCount);
        total += q.maxCount;
    }
    ASSERT_EQ(born->transform().childCount(), total);
    for (engine::Transform* c : born->transform().children()) {
        auto* ai = c->gameObject().GetComponent<EnemyAi>();
        EXPECT_TRUE(ai->agent->isOnNavMesh());
        EXPECT_LE(glm::distance(glm::vec2(ai->startPoint.x, ai->startPoint.z), glm::vec2(kHome.x, kHome.z)),
                  born->radius + 1.5f);
    }

    // Away and back: nobody new; every child but the first is shown again, eaten bodies too.
    engine::GameObject* first = &born->transform().GetChild(0)->gameObject();
    engine::GameObject* second = &born->transform().GetChild(1)->gameObject();
    LeaveRegions();
    Run(0.5f);
    EXPECT_FALSE(born->isPlayerIn);
    first->SetActive(false);
    second->SetActive(false);
    PlacePlayer(kHome.x, kHome.z - 20);
    Run(0.5f);
    EXPECT_TRUE(born->isPlayerIn);
    EXPECT_EQ(born->transform().childCount(), total);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    // ...and showing works the other way only for the others: the first stays shown when it is.
    first->SetActive(true);
    born->RecycleOrSetFreeEnemy(false);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(Spawning, LeavingWhileFillingLeavesTheRegionShortForGood) {
    EnemyBorn* born = HomeSpawner();
    ASSERT_NE(born, nullptr);
    Run(0.3f);
    LeaveRegions();
    Run(0.5f);
    const int made = born->transform().childCount();
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 20);
    EXPECT_FALSE(born->isFilling());
    PlacePlayer(kHome.x, kHome.z);
    Run(2);
    EXPECT_EQ(born->transform().childCount(), made);
}

TEST_F(Spawning, FilledQuotasCreateNothingAndPlacementWithoutAMeshGivesUpOnce) {
    LeaveRegions();
    Run(0.2f);
    // A spawner of our own at the meadow, one quota already full.
    engine::GameObject* meadow = engine::GameObject::Create("MeadowSpawner");
    meadow->transform().SetPosition(Ground(560, 700));
    auto* born = meadow->AddComponent<EnemyBorn>();
    born->radius = 8;
    born->enemyBorn = {{EnemyType::鸡, 3, 3}, {EnemyType::牛, 2, 0}};
    born->InitEnemy();
    Run(1);
    EXPECT_EQ(born->transform().childCount(), 2);
    EXPECT_EQ(Census(*born)[EnemyType::牛], 2);

    // Far out over the sea there is no mesh: the monsters are skipped, with one line, at once.
    engine::GameObject* sea = engine::GameObject::Create("SeaSpawner");
    sea->transform().SetPosition({-400, 0, -400});
    auto* lost = sea->AddComponent<EnemyBorn>();
    lost->radius = 20;
    lost->enemyBorn = {{EnemyType::鸡, 4, 0}, {EnemyType::牛, 3, 0}};
    ::testing::internal::CaptureStderr();
    lost->InitEnemy();
    Run(0.2f);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(lost->isFilling());
    EXPECT_EQ(lost->transform().childCount(), 0);
    EXPECT_NE(log.find("SeaSpawner"), std::string::npos) << log;
    EXPECT_EQ(log.find("SeaSpawner"), log.rfind("SeaSpawner")) << "logged once: " << log;
}

TEST_F(Spawning, TheHunterComesFromTheFirstMonsterOfTheBeastsRegionAndIsOneAtATime) {
    EnemyBorn* born = HomeSpawner();
    ASSERT_NE(born, nullptr);
    Run(3);
    PlayerCtrl::isGod = true;
    auto* hunter = born->transform().GetChild(0)->gameObject().GetComponent<EnemyAi>();
    const std::string name = hunter->currentEnemyInfo.aiName;
    const PlayerTable& table = PlayerTable::Instance();
    Messenger::Broadcast("ChaseAiComingEvent");
    EXPECT_TRUE(hunter->isChaseAi);
    EXPECT_TRUE(EnemyAi::isHavedChaseAi);
    EXPECT_EQ(born->chaseAi.get(), hunter);
    EXPECT_EQ(hunter->currentEnemyInfo.aiName, "异兽猎手·" + name);
    EXPECT_EQ(hunter->currentEnemyInfo.lv, table.lv + 3);
    EXPECT_FLOAT_EQ(hunter->currentEnemyInfo.maxHp, table.atkValue * 30);
    EXPECT_FLOAT_EQ(hunter->currentEnemyInfo.atkValue, table.hp / 10);
    EXPECT_EQ(hunter->currentEnemyInfo.enemyAtkType, EnemyAtkType::ActiveAtk);
    EXPECT_EQ(hunter->AIState, AIState::Chase);
    EXPECT_EQ(engine::Prefs().GetInt("HaveCHaseAi", 0), 1);

    // A second call while it lives changes nothing.
    Messenger::Broadcast("ChaseAiComingEvent");
    EXPECT_EQ(hunter->currentEnemyInfo.aiName, "异兽猎手·" + name);

    // It is never hidden for distance, and chases far past any territory.
    PlacePlayer(kHome.x + 70, kHome.z);
    Run(1);
    EXPECT_TRUE(hunter->isShown());
    EXPECT_EQ(hunter->AIState, AIState::Chase);

    // Once dead, the flag is free again; a body does not become the next hunter.
    hunter->UpdateEnemyHp(hunter->currentEnemyInfo.hp + 1);
    EXPECT_FALSE(EnemyAi::isHavedChaseAi);
    PlacePlayer(kHome.x, kHome.z);
    Run(0.5f);
    Messenger::Broadcast("ChaseAiComingEvent");
    EXPECT_FALSE(EnemyAi::isHavedChaseAi);
    EXPECT_EQ(hunter->AIState, AIState::Die);
}

TEST_F(Spawning, ReachingLevelFourteenReleasesTheHunterInTheBeastsRegion) {
    EnemyBorn* born = HomeSpawner();
    ASSERT_NE(born, nullptr);
    Run(3);
    ASSERT_NE(SceneCtrl::Instance, nullptr);
    auto* first = born->transform().GetChild(0)->gameObject().GetComponent<EnemyAi>();
    for (int lv : {13, 15, 20}) SceneCtrl::Instance->ShowChaseAiComing(lv);
    EXPECT_FALSE(first->isChaseAi);
    SceneCtrl::Instance->LvEvent(14);
    EXPECT_TRUE(first->isChaseAi);
}
