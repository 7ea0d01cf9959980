// The whale's skill clocks, its tornadoes, burst and water shield, and the fox's strikes.
#include "BossFixture.h"
#include "bosses/DefenseCover.h"
#include "bosses/FoxSkill.h"
#include "bosses/JuKun.h"
#include "bosses/Lightting.h"
#include "bosses/WaterRoll.h"
#include "platform/physics/BoxCollider.h"

namespace {
class ArenaSkills : public BossFixture {
  protected:
    // Game times (since the arena was entered) at which each of "Skill1".."Skill3" was published.
    std::array<std::vector<float>, 3> heard;
    float clock = 0;

    // Called before Enter, so no release is missed.
    void Listen() {
        for (int i = 0; i < 3; ++i)
            Messenger::AddListener<glm::vec3>("Skill" + std::to_string(i + 1),
                                              [this, i](glm::vec3) { heard[i].push_back(clock); });
    }
    void Advance(float seconds) {
        // Steps of 0.1 s set how finely a release is timed. The small margin stops a sum that
        // lands a hair under `seconds` from adding another step.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
            Run(0.1f);
            clock += 0.1f;
        }
    }
};
}  // namespace

TEST_F(ArenaSkills, TheWhaleReleasesItsThreeSkillsOnTheirClocksUntilItDies) {
    Listen();
    Enter(3);
    Tough();
    ASSERT_NE(JuKun::Instance, nullptr);
    EnemyAi* whale = ArenaMonster(3);
    ASSERT_NE(whale, nullptr);
    Advance(66);
    // Tornadoes from 5 s every 10 s, the burst from 35 s every 6 s, the shield from 45 s every 20 s.
    ASSERT_GE(heard[0].size(), 6u);
    EXPECT_NEAR(heard[0][0], 5, 0.3f);
    EXPECT_NEAR(heard[0][1] - heard[0][0], 10, 0.3f);
    ASSERT_GE(heard[1].size(), 4u);
    EXPECT_NEAR(heard[1][0], 35, 0.3f);
    EXPECT_NEAR(heard[1][1] - heard[1][0], 6, 0.3f);
    // Exactly two shields fit into the 66 s, at 45 and 65; the next would come at 85.
    ASSERT_EQ(heard[2].size(), 2u);
    EXPECT_NEAR(heard[2][0], 45, 0.3f);
    EXPECT_NEAR(heard[2][1], 65, 0.3f);

    // The whale dies: each skill finishes its round and releases no more.
    whale->currentEnemyInfo.resetTime = 1000;
    whale->UpdateEnemyHp(whale->currentEnemyInfo.hp + 1);
    const std::size_t tornadoes = heard[0].size(), bursts = heard[1].size(), shields = heard[2].size();
    // 25 s is longer than the slowest period of 20 s, so a skill still finishing its round has
    // time for its one last release. The second 25 s must then add nothing.
    Advance(25);
    EXPECT_LE(heard[0].size(), tornadoes + 1);
    EXPECT_LE(heard[1].size(), bursts + 1);
    EXPECT_LE(heard[2].size(), shields + 1);
    const std::size_t finalCount = heard[0].size() + heard[1].size() + heard[2].size();
    Advance(25);
    EXPECT_EQ(heard[0].size() + heard[1].size() + heard[2].size(), finalCount);
}

TEST_F(ArenaSkills, ATornadoWarnsForFourSecondsThenHurtsByTheWhalesAttackAlsoWhileSweeping) {
    Enter(3);
    // A defence of 1e6 would swallow the whole hit if it were subtracted, so a loss near the full
    // attack proves it is left out.
    Tough(1e7f, 1e6f);  // defence does not soften water
    ASSERT_NE(JuKun::Instance, nullptr);
    EnemyAi* whale = ArenaMonster(3);
    ASSERT_NE(whale, nullptr);
    const float atk = whale->currentEnemyInfo.atkValue;
    engine::GameObject* group = Find("SeaScene/BigWaterRoll");
    ASSERT_NE(group, nullptr);
    auto* roll = group->GetComponentInChildren<WaterRoll>(true);
    ASSERT_NE(roll, nullptr);
    // Far away the tornado cycles without touching the beast.
    PlacePlayer(PlayerPos() + glm::vec3(0, 0, -5));
    // Publishes the whale's own event by hand, so the test need not wait for its clock; the target
    // is 30 m off on both axes.
    Messenger::Broadcast<glm::vec3>("Skill1", PlayerPos() + glm::vec3(30, 0, 30));
    Run(0.1f);
    EXPECT_TRUE(roll->SkillArea->activeSelf());
    EXPECT_FALSE(roll->Skill->activeSelf());
    // 3.8 s after the event only the warning shows; by 4.2 s the water is up and its collider is
    // on, which brackets the four seconds.
    Run(3.7f);
    EXPECT_FALSE(roll->Skill->activeSelf());
    Run(0.4f);
    EXPECT_TRUE(roll->Skill->activeSelf());
    EXPECT_TRUE(roll->boxCollider->enabled());
    // Into its path during the sweep: hit once on entering, by atkValue x [0.85, 1.15].
    Run(2.5f);
    // Taken where the tornado has got to after 2.5 s of sweeping, not where it rose.
    const glm::vec3 ahead = roll->transform().position();
    const float before = Hp();
    PlacePlayer(ahead);
    Run(0.3f);
    // The slack of 1 is needed because a float near 1e7 holds only whole numbers. The upper bound
    // also rules out a second hit within the 0.3 s.
    EXPECT_GE(before - Hp(), atk * 0.85f - 1);
    EXPECT_LE(before - Hp(), atk * 1.15f + 1);
    Run(3);
    EXPECT_FALSE(roll->gameObject()->activeSelf());
}

TEST_F(ArenaSkills, InsideTheWaterShieldNothingHurtsAndLeavingItEndsTheProtection) {
    Enter(3);
    Tough();
    engine::GameObject* cover = Find("SeaScene/DefenseCover");
    ASSERT_NE(cover, nullptr);
    Messenger::Broadcast<glm::vec3>("Skill3", PlayerPos());
    Run(0.1f);
    auto* shield = cover->GetComponent<DefenseCover>();
    EXPECT_TRUE(shield->defCover->activeSelf());
    // Within 3 m on x and z of where the beast stood.
    const glm::vec3 d = cover->transform().position() - PlayerPos();
    // The area is lopsided: up to 3 m either way on x, but on z from 3 m behind to only 2 m ahead.
    EXPECT_LE(std::abs(d.x), 3.01f);
    EXPECT_GE(d.z, -3.01f);
    EXPECT_LE(d.z, 2.01f);
    PlacePlayer(cover->transform().position());
    // Gives physics time to notice that the beast is inside; the protection comes from standing in
    // the shield, not from the event.
    Run(0.2f);
    EXPECT_TRUE(PlayerCtrl::isGod);
    const float before = Hp();
    PlayerCtrl::Instance->UpdatePlayerHp(500);  // any source at all
    EXPECT_EQ(Hp(), before);
    // 15 m to the side is well clear of the shield.
    PlacePlayer(cover->transform().position() + glm::vec3(15, 0, 0));
    Run(0.2f);
    EXPECT_FALSE(PlayerCtrl::isGod);
}

TEST_F(ArenaSkills, TheFoxsStrikesHurtByFiveThousandLessDefenceOrTheWholeFiveThousand) {
    struct Case {
        float def, low, high;
    };
    // With defence 1000 the base is 5000 - 1000 = 4000, so 3400 to 4600. Defence 6000 exceeds the
    // strike, and the full 5000 applies instead of zero: 4250 to 5750.
    for (Case c : {Case{1000, 4000 * 0.85f, 4000 * 1.15f}, Case{6000, 5000 * 0.85f, 5000 * 1.15f}}) {
        Tough(1e7f, c.def);
        // The spread is random, so each case is drawn twenty times.
        for (int i = 0; i < 20; ++i) {
            const float d = FoxStrikeDamage(5000);
            EXPECT_GE(d, c.low);
            EXPECT_LE(d, c.high);
        }
    }
}

TEST_F(ArenaSkills, TheFoxsLightningStrikesTheBeastForOneAndAHalfSecondsItsFiresWarnForTwoThenBurnForTwo) {
    Enter(4);
    Tough(1e7f, 1000);
    EnemyAi* fox = ArenaMonster(4);
    ASSERT_NE(fox, nullptr);
    engine::GameObject* bolt = fox->闪电.get();
    ASSERT_NE(bolt, nullptr);
    // The lightning is put down on the beast.
    const float before = Hp();
    bolt->SetActive(true);
    // Detached from the fox, so the bolt stays where it is put when the fox moves.
    bolt->transform().SetParent(nullptr);
    bolt->transform().SetPosition(PlayerPos());
    Run(0.2f);
    EXPECT_GE(before - Hp(), 4000 * 0.85f - 1);
    EXPECT_LE(before - Hp(), 4000 * 1.15f + 1);
    // Still there at 1.3 s and gone by 1.7 s, on either side of the one and a half seconds.
    Run(1.1f);
    EXPECT_TRUE(bolt->activeSelf());
    Run(0.4f);
    EXPECT_FALSE(bolt->activeSelf());

    // Both fires keep the same timetable: a harmless warning at 0.1 s, burning by 2.1 s, gone by
    // 4.2 s.
    for (engine::GameObject* fire : {fox->狐火.get(), fox->地衍火.get()}) {
        ASSERT_NE(fire, nullptr);
        auto* strike = fire->GetComponent<FoxSkill>();
        fire->SetActive(true);
        Run(0.1f);
        EXPECT_TRUE(strike->SkillArea->activeSelf());
        // The collider stays off during the warning, which gives the beast time to step out.
        EXPECT_FALSE(strike->boxCollider->enabled());
        Run(2.0f);
        EXPECT_TRUE(strike->Skill->activeSelf());
        EXPECT_TRUE(strike->boxCollider->enabled());
        Run(2.1f);
        EXPECT_FALSE(fire->activeSelf());
    }
}

TEST_F(ArenaSkills, TheWhaleAndTheFoxTurnOnTheBeastThatComesNearAndStrikeIt) {
    for (int arena : {3, 4}) {
        SCOPED_TRACE(arena);
        Enter(arena);
        Tough();
        EnemyAi* boss = ArenaMonster(arena);
        ASSERT_NE(boss, nullptr);
        Run(1.0f);
        EXPECT_EQ(boss->AIState, AIState::Patrol);  // the beast arrives far off
        PlacePlayerNear(*boss->gameObject(), 8);
        const float before = Hp();
        bool turned = false;
        // Waits up to 10 s and stops at the first loss of health. `turned` stays true once set,
        // because the chase may be over by the time the blow lands.
        for (int i = 0; i < 100 && Hp() == before; ++i) {
            Run(0.1f);
            turned = turned || boss->AIState == AIState::ReadyToChase || boss->AIState == AIState::Chase;
        }
        EXPECT_TRUE(turned);
        EXPECT_LT(Hp(), before);
        Console("goto XLY");
        Run(0.5f);
    }
}
