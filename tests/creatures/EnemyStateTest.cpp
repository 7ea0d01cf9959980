// The monster state machine as the beast meets it: notice, chase or flee, attack, give up, regenerate,
// react to blows, hide when far, and flee a coming boss.
#include <cmath>

#include "CreatureFixture.h"
#include "core/Messenger.h"
#include "creatures/HeadHPPanel.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/ModelRenderer.h"
#include "player/PlayerCtrl.h"

namespace {
// Seconds that one engine().Step(1) stands for. RunUntil and the attack test add it up frame by
// frame, so the times they measure are no finer than one frame.
constexpr float kStep = 1.0f / 60.0f;
}

// The tests put a monster into a known state, move the beast or call UpdateEnemyHp, then advance
// frames and read the public fields of EnemyAi. States that come at a time not known to the frame
// are awaited with RunUntil, whose limit doubles as the latest moment allowed.
class EnemyState : public CreatureFixture {
  protected:
    // Runs frame by frame until `done` holds or `seconds` pass; whether it held.
    template <class F>
    bool RunUntil(float seconds, F done) {
        // The condition is checked after each step and not before the first, so one frame runs
        // even if it already holds. A limit of 0.2 s gives about 12 tries.
        for (float t = 0; t < seconds; t += kStep) {
            engine().Step(1);
            if (done()) return true;
        }
        return false;
    }
    static engine::NavMeshAgent* Agent(EnemyAi* ai) {
        return ai->gameObject()->GetComponent<engine::NavMeshAgent>();
    }
    // A monster at home at (x, z), with the beast far away so it patrols undisturbed.
    EnemyAi* Patrolling(EnemyType type, float x = 320, float z = 320) {
        // The beast has to leave before the monster exists, or the first frames could already
        // notice it. From (160, 160) to the default (320, 320) is about 226 m.
        PlacePlayer(160, 160);
        EnemyAi* ai = Spawn(type, x, z);
        Run(0.3f);
        return ai;
    }
};

TEST_F(EnemyState, NoticesTheBeastStandsTurnsThenChasesAndCancelsItsRegeneration) {
    EnemyAi* ai = Patrolling(EnemyType::豺狼);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->AIState, AIState::Patrol);
    // Starts the healing timer by hand so that there is one to cancel. Its first tick would come
    // after 6 s, and this test runs for less than 1.5 s, so a timer missing later was cancelled
    // and did not simply finish.
    ai->InvokeRepeating("AutoReceive", 6, 3);
    const glm::vec3 at = ai->transform().position();
    PlacePlayer(at.x + 5, at.z);
    ASSERT_TRUE(RunUntil(0.2f, [&] { return ai->AIState == AIState::ReadyToChase; }));
    // The three waits sample the middle of each phase. Counted from the notice, it still stands at
    // 0.3 s, turns at 0.6 s and chases at 1.05 s, so standing ends between the first two samples
    // and turning between the last two.
    Run(0.3f);  // standing
    EXPECT_EQ(ai->AIState, AIState::ReadyToChase);
    EXPECT_FALSE(ai->isCanTrun);
    EXPECT_FLOAT_EQ(ai->agent->speed(), 0);
    Run(0.3f);  // turning
    EXPECT_EQ(ai->AIState, AIState::ReadyToChase);
    EXPECT_TRUE(ai->isCanTrun);
    EXPECT_FALSE(ai->IsInvoking("AutoReceive"));
    Run(0.45f);
    EXPECT_EQ(ai->AIState, AIState::Chase);
    EXPECT_FLOAT_EQ(ai->agent->speed(), ai->currentEnemyInfo.runSpeed);
    // atkDis is kept in hundredths of the distance the agent uses: a value of 300 would mean
    // stopping 3 m away.
    EXPECT_FLOAT_EQ(ai->agent->stoppingDistance(), ai->currentEnemyInfo.atkDis / 100);
}

TEST_F(EnemyState, GivesUpAtTheTerritoryEdgeGoesHomeAndRegenerates) {
    EnemyAi* ai = Patrolling(EnemyType::豺狼);
    ASSERT_NE(ai, nullptr);
    PlayerCtrl::isGod = true;  // the chase is what is tested, not the bites
    int hidden = 0;
    // Counts only the broadcasts that hide the panel. The handler refers to a local of this test,
    // which is why the fixture empties the bus between tests.
    Messenger::AddListener<EnemyInfo, bool>("ShowEnemyInfo",
                                            [&](EnemyInfo, bool isShow) { hidden += !isShow; });
    EnemyInfo& info = ai->currentEnemyInfo;
    // Three and a half ticks short of full, so four are needed: at 6, 9, 12 and 15 s. The last one
    // has only half a tick to fill and must stop at maxHp. The waits below add up to 15.2 s. Since
    // info is a reference, this writes to the living monster.
    info.hp = info.maxHp - 3.5f * float(info.hpReceiveRate);
    ai->SetEnemyState(AIState::Chase);
    const glm::vec3 home = ai->startPoint;
    // Still inside 1.2 x territory: the chase goes on.
    const float edge = 1.2f * float(info.territorialLimits);
    PlacePlayer(home.x + edge - 2, home.z);
    Run(0.5f);
    EXPECT_EQ(ai->AIState, AIState::Chase);
    // Four metres further out than the last placement, across the edge. The monster itself can
    // hardly move in the 0.1 s allowed, so it is the beast's distance from startPoint that ends
    // the chase.
    PlacePlayer(home.x + edge + 2, home.z);
    ASSERT_TRUE(RunUntil(0.1f, [&] { return ai->AIState == AIState::ChaseOver; }));
    Run(1.05f);
    EXPECT_EQ(ai->AIState, AIState::Patrol);
    EXPECT_EQ(ai->point, home);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(ai->IsInvoking("AutoReceive"));
    // First tick after 6 s, then every 3 s, until full and no further.
    const float before = info.hp;
    Run(5.9f);
    EXPECT_FLOAT_EQ(info.hp, before);
    Run(0.2f);
    EXPECT_FLOAT_EQ(info.hp, before + float(info.hpReceiveRate));
    Run(9.1f);
    EXPECT_FLOAT_EQ(info.hp, info.maxHp);
    EXPECT_FALSE(ai->IsInvoking("AutoReceive"));
}

TEST_F(EnemyState, AChaserFollowsTheBeastsStepsCloselyNearAndInTenthsOfTheWayFar) {
    EnemyAi* ai = Patrolling(EnemyType::豺狼);
    ASSERT_NE(ai, nullptr);
    PlayerCtrl::isGod = true;
    // Changes only this monster's own copy of the record. With the factor of 1.2 the chase would
    // end 1200 m from home, far beyond the 60 m used here.
    ai->currentEnemyInfo.territorialLimits = 1000;  // the chase never ends here
    const glm::vec3 home = ai->startPoint;
    // The far cases lie on both sides of a tenth of the distance: at 60 m that is 6 m, so steps of
    // 0.8 and 3 m keep the old destination and 7 m replaces it. At 5 m a step of 0.8 m is already
    // more than the tenth, 0.5 m.
    struct Case {
        float away, step;
        bool replanned;
    } cases[] = {{5, 0.8f, true}, {60, 0.8f, false}, {60, 3.0f, false}, {60, 7.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.away << " m away, beast steps " << c.step << " m");
        ai->transform().SetPosition(home);
        // Transform and agent both go back home, or the walk of the previous case would change the
        // distance that this one relies on.
        Agent(ai)->Warp(home);
        PlacePlayer(home.x - c.away, home.z);
        ai->SetEnemyState(AIState::Chase);
        Run(0.05f);
        ASSERT_EQ(ai->AIState, AIState::Chase);
        const glm::vec3 planned = Agent(ai)->destination();
        ASSERT_LT(std::hypot(planned.x - (home.x - c.away), planned.z - home.z), 1.0f) << "chases the beast";
        // The step is sideways, so the distance hardly changes: 7 m across at 60 m away gives
        // about 60.4 m. Only the length of the step decides whether the path is planned again.
        PlacePlayer(home.x - c.away, home.z + c.step);
        Run(0.04f);  // a physics step or two
        EXPECT_EQ(glm::distance(Agent(ai)->destination(), planned) > 0.1f, c.replanned);
    }
}

TEST_F(EnemyState, AttacksOnlyWhenCloseAndFacingAndWaitsOutItsCooldown) {
    EnemyAi* ai = Patrolling(EnemyType::豺狼);
    ASSERT_NE(ai, nullptr);
    PlayerCtrl::isGod = true;
    ai->transform().SetRotation(glm::quat(1, 0, 0, 0));  // facing +z
    ai->SetEnemyState(AIState::Chase);
    const glm::vec3 at = ai->transform().position();
    const float reach = ai->currentEnemyInfo.atkDis / 100;

    // Close but behind: it turns first.
    PlacePlayer(at.x, at.z - reach * 0.6f);
    engine().Step(1);
    EXPECT_EQ(ai->AIState, AIState::Chase);
    EXPECT_FALSE(ai->isAttack);

    // Facing but out of reach: no attack.
    ai->transform().SetPosition(at);
    ai->transform().SetRotation(glm::quat(1, 0, 0, 0));
    PlacePlayer(at.x, at.z + reach * 2.5f);
    engine().Step(1);
    EXPECT_NE(ai->AIState, AIState::Attack);

    // Close and facing: attack at once, then one attack per cooldown of 2 x atkTime.
    ai->agent->Warp(at);
    // It may have moved and turned during the steps above, so place and facing are set afresh
    // before the beast comes within half its reach.
    ai->transform().SetRotation(glm::quat(1, 0, 0, 0));
    PlacePlayer(at.x, at.z + reach * 0.5f);
    ASSERT_TRUE(RunUntil(0.1f, [&] { return ai->AIState == AIState::Attack; }));
    std::vector<float> starts;
    bool was = false;
    for (float t = 0; t < 6; t += kStep) {
        engine().Step(1);
        // Only the change from false to true counts, so an attack lasting many frames is recorded
        // once. One already running when the loop begins is recorded at t = 0, slightly after its
        // real start.
        if (ai->isAttack && !was) starts.push_back(t);
        was = ai->isAttack;
    }
    // With fewer than two starts there would be no gap to check and the loop below would pass
    // without testing anything. The two frames of slack there cover starts that are seen only at
    // frame ends.
    ASSERT_GE(starts.size(), 2u);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], 2 * ai->atkTime - 2 * kStep) << "attack " << i;
}

TEST_F(EnemyState, ATimidMonsterFleesFarEnoughThenPatrolsAgain) {
    EnemyAi* ai = Patrolling(EnemyType::鸡);
    ASSERT_NE(ai, nullptr);
    const glm::vec3 at = ai->transform().position();
    // Equally far off on both axes, so that the direction away from the beast is the exact
    // diagonal towards +x and +z.
    PlacePlayer(at.x - 3, at.z - 3);
    ASSERT_TRUE(RunUntil(0.2f, [&] { return ai->AIState == AIState::ReadyToEscape; }));
    ASSERT_TRUE(RunUntil(0.6f, [&] { return ai->AIState == AIState::Escape; }));
    const glm::vec3 from = ai->transform().position(), off = ai->point - from;
    // The flight point lies equally far along x and z, 10 to 20 m on each, which is about 14 to 28
    // m in a straight line.
    EXPECT_NEAR(off.x, off.z, 1e-3f);
    EXPECT_GE(off.x, 10 - 1e-3f);
    EXPECT_LE(off.x, 20 + 1e-3f);
    const float safe = float(ai->currentEnemyInfo.safeDistance);
    ASSERT_TRUE(RunUntil(15, [&] { return ai->AIState == AIState::EscapeOver; }));
    EXPECT_GE(glm::distance(ai->transform().position(), Player()->transform().position()),
              1.5f * safe - 0.5f);
    // Like ChaseOver, EscapeOver is a pause that gives way to Patrol within about a second.
    Run(1.05f);
    EXPECT_EQ(ai->AIState, AIState::Patrol);
}

namespace {
struct BlowCase {
    const char* what;
    EnemyType type;
    EnemyAtkType before;
    float hpBefore, damage;  // fractions of the full health; negative damage is a healing tick
    bool hunter;
    EnemyAtkType after;
    AIState state;
};
}  // namespace

TEST_F(EnemyState, BlowsAndHealingTicksTurnTimidMonstersOnTheBeastAndWeakOnesToFlight) {
    // The line is a quarter of full health after the blow. 0.3 - 0.1 = 0.2 sends a monster
    // fleeing, while healing from 0.24 to 0.26 turns it back to the chase and 0.12 does not. The
    // hunter and the fox end at 0.1 and still keep their type and state.
    const BlowCase cases[] = {
        {"timid, hit", EnemyType::鸡, EnemyAtkType::PassiveAtk, 1.0f, 0.1f, false, EnemyAtkType::ActiveAtk,
         AIState::Chase},
        {"timid, hit below a quarter", EnemyType::鸡, EnemyAtkType::PassiveAtk, 0.3f, 0.1f, false,
         EnemyAtkType::PassiveAtk, AIState::Escape},
        {"fighter, hit below a quarter", EnemyType::豺狼, EnemyAtkType::ActiveAtk, 0.5f, 0.3f, false,
         EnemyAtkType::PassiveAtk, AIState::Escape},
        {"fighter, light blow", EnemyType::豺狼, EnemyAtkType::ActiveAtk, 0.9f, 0.1f, false,
         EnemyAtkType::ActiveAtk, AIState::Patrol},
        {"fleeing, healed above a quarter", EnemyType::豺狼, EnemyAtkType::PassiveAtk, 0.24f, -0.02f, false,
         EnemyAtkType::ActiveAtk, AIState::Chase},
        {"fleeing, healed still below", EnemyType::豺狼, EnemyAtkType::PassiveAtk, 0.1f, -0.02f, false,
         EnemyAtkType::PassiveAtk, AIState::Escape},
        {"indifferent", EnemyType::爪蛙, EnemyAtkType::DoNo, 0.5f, 0.3f, false, EnemyAtkType::DoNo,
         AIState::Patrol},
        {"the hunter", EnemyType::豺狼, EnemyAtkType::ActiveAtk, 0.3f, 0.2f, true, EnemyAtkType::ActiveAtk,
         AIState::Patrol},
        {"the fox", EnemyType::九尾, EnemyAtkType::ActiveAtk, 0.3f, 0.2f, false, EnemyAtkType::ActiveAtk,
         AIState::Patrol},
    };
    float x = 300;
    for (const BlowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Monsters of earlier cases stay in the world, so each new one is set 12 m further along
        // x, starting at 312.
        EnemyAi* ai = Patrolling(c.type, x += 12, 200);
        ASSERT_NE(ai, nullptr);
        EnemyInfo& info = ai->currentEnemyInfo;
        info.enemyAtkType = c.before;
        info.hp = c.hpBefore * info.maxHp;
        ai->isChaseAi = c.hunter;
        ai->SetEnemyState(AIState::Patrol);
        // No frame runs between the blow and the checks, so type and state must change inside
        // UpdateEnemyHp itself.
        ai->UpdateEnemyHp(c.damage * info.maxHp);
        EXPECT_EQ(info.enemyAtkType, c.after);
        EXPECT_EQ(ai->AIState, c.state);
        EXPECT_NEAR(info.hp, (c.hpBefore - c.damage) * info.maxHp, 0.01f);
    }
}

TEST_F(EnemyState, FarMonstersAreHiddenEveryTwentiethFrameAndGoOnLiving) {
    PlacePlayer(160, 160);
    EnemyAi* far = Spawn(EnemyType::豺狼, 240, 240);
    // The whale stands about 128 m from the beast and the jackal about 113 m, so distance alone
    // would hide the whale first.
    EnemyAi* whale = Spawn(EnemyType::巨鲲, 240, 260);
    ASSERT_TRUE(far && whale);
    // Thirty frames, which always include one whose number divides by 20, the only kind on which
    // visibility is decided.
    Run(0.5f);
    EXPECT_FALSE(far->isShown());
    EXPECT_TRUE(whale->isShown());  // the arena bosses are never culled
    for (const auto& r : far->meshRenderers) EXPECT_FALSE(r->enabled());
    EXPECT_FALSE(far->anim->enabled());
    EXPECT_FALSE(far->hpPanel->activeSelf());
    EXPECT_TRUE(far->agent->isStopped());
    // Its logic runs on: a heavy blow still sends it fleeing, unseen.
    far->UpdateEnemyHp(0.8f * far->currentEnemyInfo.maxHp);
    // 0.8 of full health is lost and 0.2 remains, below the quarter at which a fighter flees.
    EXPECT_EQ(far->AIState, AIState::Escape);
    // Brought near, it shows again within twenty frames, and only on such a frame.
    PlacePlayer(far->transform().position().x + 20, far->transform().position().z);
    bool shown = false;
    // Any twenty frames in a row contain a multiple of 20, so 21 steps suffice whatever the frame
    // count was at the start.
    for (int i = 0; i < 21 && !shown; ++i) {
        engine().Step(1);
        shown = far->isShown();
        if (shown) {
            EXPECT_EQ(engine::Time::frameCount() % 20, 0);
        }
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(far->anim->enabled());
}

TEST_F(EnemyState, AComingBossSendsMonstersFleeingFasterForTwentySeconds) {
    EnemyAi* ai = Patrolling(EnemyType::豺狼);
    ASSERT_NE(ai, nullptr);
    PlayerCtrl::isGod = true;
    const float walk = ai->currentEnemyInfo.walkSpeed, run = ai->currentEnemyInfo.runSpeed;
    // Near enough that the flight goes on (it ends at 1.5 x the safe distance), too far to be noticed.
    const glm::vec3 at = ai->transform().position();
    const float safe = float(ai->currentEnemyInfo.safeDistance);
    PlacePlayer(at.x - 1.3f * safe, at.z);
    // An indifferent monster does not react to the beast, so the flight below can come only from
    // the message.
    ai->currentEnemyInfo.enemyAtkType = EnemyAtkType::DoNo;
    Messenger::Broadcast("BossComing");
    Run(0.4f);
    EXPECT_EQ(ai->AIState, AIState::Patrol);
    Run(0.2f);
    EXPECT_EQ(ai->AIState, AIState::Escape);
    EXPECT_FLOAT_EQ(ai->agent->speed(), run);  // the flight starts at the old speed
    EXPECT_FLOAT_EQ(ai->currentEnemyInfo.walkSpeed, walk + 6);
    EXPECT_FLOAT_EQ(ai->currentEnemyInfo.runSpeed, run + 6);
    EXPECT_FLOAT_EQ(ai->anim->speed(), 2);
    // The reaction set in between 0.4 and 0.6 s after the message, so 20 s later the extra speed
    // must be gone. The comparison is with values copied before the message, which shows that the
    // 6 is taken off again in full.
    Run(20);
    EXPECT_FLOAT_EQ(ai->currentEnemyInfo.walkSpeed, walk);
    EXPECT_FLOAT_EQ(ai->currentEnemyInfo.runSpeed, run);
    EXPECT_FLOAT_EQ(ai->anim->speed(), 1);
}
