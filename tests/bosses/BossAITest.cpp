// The arena bosses' fight logic, in their arenas: noticing the beast, the strike, dizziness, the
// health phases, the thrown skills on their markers, death, the exit portal and revival.
#include <cmath>

#include "BossFixture.h"
#include "bosses/ThrowProp.h"
#include "platform/anim/Animator.h"
#include "player/SkillIndicator.h"
#include "progression/EnemyTable.h"

namespace {
// Meet sets up the arena and the distance, and RunUntil steps the game until something shows. Many
// tests then set the boss's fields or call its methods directly, so one rule can be checked
// without playing a whole fight up to it.
class BossFight : public BossFixture {
  protected:
    // Into arena `id` with the beast standing `metres` in front of the boss.
    BossAI& Meet(int id, float metres) {
        Enter(id);
        BossAI* boss = Boss(id);
        EXPECT_NE(boss, nullptr);
        Tough();
        PlacePlayerNear(*boss->gameObject(), metres);
        return *boss;
    }
    // Instances of a prefab carry the "(Clone)" suffix in their names, which is how these tests
    // find effects the boss has spawned.
    bool DizzyStars() { return Find("Dizzy(Clone)") != nullptr; }
    // Runs until `done` or `seconds` pass; false on time-out.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The condition is tested before each 0.05 s step, so one that already holds costs no game
        // time. The last call after the loop counts a condition met by the final step.
        for (float t = 0; t < seconds; t += 0.05f) {
            if (done()) return true;
            Run(0.05f);
        }
        return done();
    }
};
}  // namespace

TEST_F(BossFight, EachBossWaitsThenAnswersTheBeastComingWithinTwentyMetres) {
    struct Case {
        int arena;
        AIState first;  // the state on noticing
    };
    // The three arenas cover three answers to the same approach: one boss starts circling, one
    // stands and roars, and one takes off.
    for (Case c : {Case{0, AIState::Move}, Case{1, AIState::Idle}, Case{2, AIState::TakeOff}}) {
        SCOPED_TRACE(c.arena);
        BossAI& boss = Meet(c.arena, 30);
        // At 30 m the beast is outside the twenty-metre notice range, so two seconds must leave
        // the boss idle with isFirst still set.
        Run(2);
        EXPECT_EQ(boss.bossState, AIState::Idle);
        EXPECT_TRUE(boss.isFirst);
        const float quiet = boss.fightTime;
        EXPECT_NEAR(quiet, 2, 1);  // one clock: a second a second

        PlacePlayerNear(*boss.gameObject(), 15);
        Run(0.1f);
        EXPECT_FALSE(boss.isFirst);
        EXPECT_EQ(boss.bossState, c.first);
        if (c.arena == 1) {
            // The ape roars first; with no strikes yet its roar ends in the chase.
            EXPECT_TRUE(boss.isBellow);
            EXPECT_TRUE(boss.anim->GetCurrentAnimatorStateInfo().IsName("Bellow"));
            Run(2.2f);
            EXPECT_FALSE(boss.isBellow);
            // The chase may already have reached the beast within these 2.2 s, so a strike or the
            // wait between strikes is accepted as well.
            EXPECT_TRUE(boss.bossState == AIState::Chase || boss.bossState == AIState::Attack ||
                        boss.bossState == AIState::Idle);
        }
        if (c.arena == 2) {
            // The dragon climbs above 9 m and goes straight to its first skill.
            EXPECT_TRUE(RunUntil([&] { return boss.bossState == AIState::Skill; }, 4));
            EXPECT_GT(boss.agent->baseOffset(), 9);
        }
        // Noticing starts a second clock.
        const float before = boss.fightTime;
        Run(3);
        // Two clocks over 3 s add about 6. A single clock would add about 3, which falls outside
        // the accepted 4 to 8.
        EXPECT_NEAR(boss.fightTime - before, 6, 2);
    }
}

TEST_F(BossFight, TheFourthHitWithinFifteenSecondsStunsOncePerTwentySeconds) {
    BossAI& boss = Meet(0, 40);  // not yet noticed: on the ground, not in its skill pattern
    Run(1);
    // Three hits stay one short of the stun, so the next single hit is what has to cause it.
    for (int i = 0; i < 3; ++i) boss.UpdateEnemyHp(10);
    EXPECT_NE(boss.bossState, AIState::Dizzy);
    boss.UpdateEnemyHp(10);
    EXPECT_EQ(boss.bossState, AIState::Dizzy);
    EXPECT_TRUE(boss.anim->GetBool("isDizzy"));
    EXPECT_TRUE(DizzyStars());
    // Over after the clock passes 1.5 from the stun.
    EXPECT_TRUE(RunUntil([&] { return boss.bossState != AIState::Dizzy; }, 3));
    EXPECT_FALSE(boss.anim->GetBool("isDizzy"));
    // The stars are looked for one short run after the state changes, which leaves them time to be
    // removed.
    Run(0.1f);
    EXPECT_FALSE(DizzyStars());
    // Within 20 clock seconds of the stun another burst does not stun.
    for (int i = 0; i < 5; ++i) boss.UpdateEnemyHp(10);
    EXPECT_NE(boss.bossState, AIState::Dizzy);
    // Hits during the cooldown still cost health: 3 + 1 + 5 hits of 10 make the 90 missing here.
    EXPECT_NEAR(boss.currentEnemyInfo.hp, boss.currentEnemyInfo.maxHp - 90, 0.01f);
}

TEST_F(BossFight, WalkersTurnToTheirSkillPatternAtHalfAndAQuarterHealthFlyersOnlyCountThePhase) {
    BossAI& boss = Meet(0, 40);
    Run(0.5f);
    const float max = boss.currentEnemyInfo.maxHp;
    // Health is written directly to 60 %, which by itself triggers no phase. The hit that follows
    // is then the one that crosses the half.
    boss.currentEnemyInfo.hp = 0.6f * max;
    boss.UpdateEnemyHp(0.2f * max);  // to 40 %
    EXPECT_EQ(boss.bossStep, 2);
    EXPECT_EQ(boss.bossState, AIState::Move);
    // Forcing the chase here makes the next check meaningful: had the state stayed Move, a phase
    // wrongly started at 30 % could not be told apart.
    boss.SetBossState(AIState::Chase);
    boss.UpdateEnemyHp(0.1f * max);  // 30 %: no new phase
    EXPECT_EQ(boss.bossState, AIState::Chase);
    boss.UpdateEnemyHp(0.1f * max);  // 20 %
    EXPECT_EQ(boss.bossStep, 3);
    EXPECT_EQ(boss.bossState, AIState::Move);
    boss.SetBossState(AIState::Chase);
    boss.UpdateEnemyHp(0.05f * max);
    EXPECT_EQ(boss.bossStep, 3);
    EXPECT_EQ(boss.bossState, AIState::Chase);

    BossAI& dragon = Meet(2, 40);
    Run(0.5f);
    // One hit of 60 % leaves 40 %, so the phase count rises to 2 as it does for the walker, but
    // the state stays Idle.
    dragon.UpdateEnemyHp(0.6f * dragon.currentEnemyInfo.maxHp);
    EXPECT_EQ(dragon.bossStep, 2);
    EXPECT_EQ(dragon.bossState, AIState::Idle);
}

TEST_F(BossFight, AStrikeHurtsByAttackLessDefenceOrTheWholeAttackAndSparesAnInvulnerableBeast) {
    BossAI& boss = Meet(0, 40);
    Run(0.5f);
    const float atk = boss.currentEnemyInfo.atkValue;
    struct Case {
        float def, low, high;
    };
    // The first case has defence below attack, the second above it, where the whole attack counts.
    // Were atk 300, defence 100 would give 200 give or take 15 %, so 170 to 230, and defence 800
    // would give 255 to 345.
    for (Case c :
         {Case{100, (atk - 100) * 0.85f, (atk - 100) * 1.15f}, Case{atk + 500, atk * 0.85f, atk * 1.15f}}) {
        Tough(1e6f, c.def);
        PlacePlayer(boss.AtkPos->transform().position());
        Run(0.05f);
        const float before = Hp();
        // The strike is called directly, with no game time between the two health readings, so
        // nothing else can change the difference.
        boss.AttackEvent();
        EXPECT_GE(before - Hp(), c.low) << c.def;
        EXPECT_LE(before - Hp(), c.high) << c.def;
        EXPECT_NE(Find("Blood(Clone)"), nullptr);
        // Blood left over from this strike would make the later check, that an invulnerable beast
        // sheds none, fail.
        Run(2);  // the blood is gone
    }
    // This flag is static and outlives the boss and the beast, so it is put back at the end of the
    // test.
    PlayerCtrl::isGod = true;
    const float before = Hp();
    boss.AttackEvent();
    EXPECT_EQ(Hp(), before);
    Run(0.05f);
    EXPECT_EQ(Find("Blood(Clone)"), nullptr);
    PlayerCtrl::isGod = false;
}

TEST_F(BossFight, MovePointsCircleTheBeastFifteenDegreesApartAndANewCircleFollowsAFullOne) {
    BossAI& boss = Meet(0, 40);
    const glm::vec3 centre = PlayerPos();
    glm::vec3 last = boss.GetRandomMovePoint(centre, 5);
    const float start = boss.startAng;
    // At 15 degrees a point, 24 points fill a circle, so sixty calls run through two circles and
    // into a third.
    for (int i = 1; i < 60; ++i) {
        const glm::vec3 p = boss.GetRandomMovePoint(centre, 5);
        ASSERT_NE(p, glm::vec3(0));
        EXPECT_NEAR(glm::length(glm::vec2(p.x - centre.x, p.z - centre.z)), 5, 1e-3f);
        // Neighbouring points on one circle are a chord apart: 2 * 5 * sin(7.5°), about 1.31 m.
        // From i = 24 on a new circle may start at another angle, so the spacing is no longer
        // checked.
        if (i < 24) {
            EXPECT_NEAR(glm::length(p - last), 2 * 5 * std::sin(glm::radians(7.5f)), 1e-2f);
        }
        last = p;
    }
    EXPECT_NE(boss.startAng, start);  // a new circle began
}

TEST_F(BossFight, TheScorpionsVenomLandsOnTheMarkerWithinFiveSecondsAndSlowsAndHurtsTheBeastInside) {
    BossAI& boss = Meet(0, 8);
    Run(0.2f);  // noticed: it circles
    ASSERT_TRUE(boss.skillIndicator);
    const float atk = boss.currentEnemyInfo.atkValue;
    // Strike from where it stands.
    boss.isSkillTime = true;
    boss.SetBossState(AIState::Skill);
    boss.agent->ResetPath();
    ASSERT_TRUE(RunUntil([&] { return Find("Poisonous(Clone)") != nullptr; }, 3));
    EXPECT_TRUE(boss.skillIndicator->gameObject()->activeSelf());
    const float marked = boss.skillIndicator->radius;
    EXPECT_NEAR(marked, 0.6f * boss.SkillAreaSize(), 1e-3f);
    // This counts the beast's colliders inside the marker while the marker still stands where the
    // venom will land; the expected damage below is multiplied by that count.
    const auto inside = engine::Physics::OverlapSphere(boss.skillIndicator->transform().position(), marked,
                                                       engine::LayerMask::GetMask({"Player"}));
    const float before = Hp();
    float flight = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // RunUntil calls this once per 0.05 s step, so the sum follows the flight time.
            flight += 0.05f;
            return Find("PoisonousFog(Clone)") != nullptr;
        },
        5));
    EXPECT_LT(flight, 5);
    EXPECT_FALSE(boss.skillIndicator->gameObject()->activeSelf());
    const float n = float(inside.size());
    // Each collider inside takes one and a half times the attack, give or take 15 %. With atk 100
    // and n = 2 that is 255 to 345, widened by 1 at both ends for rounding.
    EXPECT_GE(before - Hp(), atk * 1.5f * 0.85f * n - 1);
    EXPECT_LE(before - Hp(), atk * 1.5f * 1.15f * n + 1);
    // Chasing (and, the beast in reach, already striking or waiting to): out of its skill pattern.
    EXPECT_NE(boss.bossState, AIState::Move);
    EXPECT_FALSE(boss.isSkillTime);
    EXPECT_EQ(boss.ang, 0);
    // Slowed to a quarter for a moment.
    EXPECT_LE(PlayerCtrl::Instance->speed(), 0.3f * boss.skillIndicator->oriSpeed + 0.01f);
}

TEST_F(BossFight, AScorpionVenomThatMissesSendsItCirclingAgain) {
    BossAI& boss = Meet(0, 8);
    Run(0.2f);
    boss.isSkillTime = true;
    boss.SetBossState(AIState::Skill);
    boss.agent->ResetPath();
    ASSERT_TRUE(RunUntil([&] { return Find("Poisonous(Clone)") != nullptr; }, 3));
    // The beast is moved once the venom is in the air. The marker does not follow it, so the throw
    // lands on empty ground.
    PlacePlayer(PlayerPos() + glm::vec3(25, 0, 0));
    const float before = Hp();
    ASSERT_TRUE(RunUntil([&] { return Find("PoisonousFog(Clone)") != nullptr; }, 5));
    EXPECT_EQ(Hp(), before);
    EXPECT_EQ(boss.bossState, AIState::Move);
}

TEST_F(BossFight, AProjectileThatHasNotLandedInFiveSecondsIsGoneAndItsMarkerNeverResolves) {
    BossAI& boss = Meet(1, 40);
    engine::GameObject* rock =
        engine::Prefabs::Instantiate("Effect/RockCubicA", &boss.shotPoint->transform());
    ASSERT_NE(rock, nullptr);
    auto* shot = rock->GetComponent<ThrowProp>();
    ASSERT_NE(shot, nullptr);
    // The rock is slowed so far that it cannot reach a marker this distant before its five seconds
    // are up.
    shot->speed = 1;
    boss.skillIndicator->ShowSkillArea(PlayerPos() + glm::vec3(0, 0, -30), 5, 20, &boss);
    shot->ShotBall(boss.skillIndicator.get());
    Run(5.2f);
    EXPECT_EQ(Find("RockCubicA(Clone)"), nullptr);
    // Smoke would mean the rock had landed; it must vanish without that, which is why the marker
    // stays lit below.
    EXPECT_EQ(Find("Smoke(Clone)"), nullptr);
    EXPECT_TRUE(boss.skillIndicator->gameObject()->activeSelf());
}

TEST_F(BossFight, TheDragonThrowsThreeFireballsFromTheAirThenLands) {
    BossAI& dragon = Meet(2, 12);
    int fields = 0;
    bool wasField = false;
    float landedAt = -1;
    for (float t = 0; t < 60 && landedAt < 0; t += 0.05f) {
        Run(0.05f);
        const bool field = Find("FireFieldHR(Clone)") != nullptr;
        // A fire field burns over many steps, so it is counted on the step where it appears, not
        // on each step it is seen.
        if (field && !wasField) ++fields;
        wasField = field;
        // lastState is checked too, because the dragon may have left Land for another state within
        // a single step.
        if (dragon.bossState == AIState::Chase || dragon.lastState == AIState::Land) landedAt = t;
    }
    EXPECT_EQ(fields, 3);
    ASSERT_GE(landedAt, 0);
    Run(2);
    EXPECT_EQ(dragon.agent->baseOffset(), 0);
    EXPECT_FALSE(dragon.isSkillTime);
}

TEST_F(BossFight, DeathOpensTheExitPortalAndAnUneatenBodyStandsUpAgainAtFullHealth) {
    BossAI& ape = Meet(1, 40);
    Run(0.5f);
    engine::GameObject* door = ape.OutDoor.get();
    ASSERT_NE(door, nullptr);
    // With an 8 s reset the checks fall at 2.5 s (portal still shut), 3.5 s (portal open) and 8.5
    // s (boss revived, portal shut again).
    ape.currentEnemyInfo.resetTime = 8;
    ape.UpdateEnemyHp(ape.currentEnemyInfo.hp + 1);
    // The layer is set by hand here, so finding Enemy again later shows that the revival restored
    // it.
    ape.gameObject()->SetLayer(Layer("EnemyDie"));
    EXPECT_EQ(ape.bossState, AIState::Die);
    EXPECT_TRUE(ape.isDying);
    EXPECT_FALSE(ape.agent->enabled());
    Run(2.5f);
    EXPECT_FALSE(door->activeSelf());
    Run(1);
    EXPECT_TRUE(door->activeSelf());
    EXPECT_NEAR(door->transform().localPosition().z, ape.transform().localPosition().z, 1e-3f);
    Run(5);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(ape.currentEnemyInfo.hp, ape.currentEnemyInfo.maxHp);
    EXPECT_EQ(ape.gameObject()->layer(), Layer("Enemy"));
    EXPECT_TRUE(ape.isFirst);
    EXPECT_FALSE(ape.anim->GetBool("isDying"));
    EXPECT_EQ(ape.bossState, AIState::Idle);
}

TEST_F(BossFight, AnEatenBodyStaysGoneAndItsExitPortalStaysOpen) {
    BossAI& boss = Meet(0, 40);
    Run(0.5f);
    boss.currentEnemyInfo.resetTime = 5;
    boss.UpdateEnemyHp(boss.currentEnemyInfo.hp + 1);
    boss.gameObject()->SetLayer(Layer("EnemyDie"));
    boss.gameObject()->SetActive(false);  // what eating does
    // Six seconds outlast the 5 s reset, so a revival would have shown by now; the inactive body
    // must not get one.
    Run(6);
    EXPECT_FALSE(boss.gameObject()->activeSelf());
    ASSERT_TRUE(boss.OutDoor);
    EXPECT_TRUE(boss.OutDoor->activeSelf());
}

TEST_F(BossFight, ARevivedDragonThatHadStruckClimbsAgain) {
    BossAI& dragon = Meet(2, 40);
    Run(0.5f);
    // The beast stands 40 m away, out of notice range, so the boss is marked as having noticed it
    // by hand. It stays on the ground and can be put straight into a strike.
    dragon.isFirst = false;
    dragon.SetBossState(AIState::Attack);  // a normal strike: isAttack stays set
    EXPECT_TRUE(dragon.isAttack);
    dragon.currentEnemyInfo.resetTime = 3;
    dragon.UpdateEnemyHp(dragon.currentEnemyInfo.hp + 1);
    Run(3.5f);
    EXPECT_FALSE(dragon.isAttack);
    // Revived, the dragon has to notice the beast afresh. At 12 m it does, and a leftover isAttack
    // must not keep it from taking off.
    PlacePlayerNear(*dragon.gameObject(), 12);
    EXPECT_TRUE(RunUntil([&] { return dragon.agent->baseOffset() > 9; }, 5));
}

TEST_F(BossFight, LeavingTheArenaStopsTheFightClocks) {
    BossAI& boss = Meet(0, 15);
    Run(2);
    EXPECT_FALSE(boss.isFirst);
    SceneCtrl::Instance->InitScene(true);
    Run(0.1f);
    const float stopped = boss.fightTime;
    Run(3);
    // The comparison is exact because a stopped clock adds nothing, while the two clocks of a
    // noticed fight would have added about 6 in these 3 s.
    EXPECT_EQ(boss.fightTime, stopped);
}
