/*
 * Runs a boss fight as a state machine driven from two sides. FixedUpdate polls distances, timers
 * and the agent's path through UpdateStateInfo, while the animation events registered in Awake
 * report when a clip strikes, throws or ends. Both lead to SetBossState, whose entry actions may
 * change the state again before they return. The shared fightTime, advanced by FightClock,
 * measures attack pauses, circling and stuns, and isSkillTime separates the skill pattern from
 * plain chasing. Damage comes in through UpdateEnemyHp, which can bring on a stun, a new pattern
 * or Die, and Die schedules Revive.
 */
#include "bosses/BossAI.h"

#include <cmath>
#include <string>

#include "bosses/ThrowProp.h"
#include "core/TimeManager.h"
#include "creatures/Dissolve.h"
#include "creatures/HeadHPPanel.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/Mesh.h"
#include "platform/render/ModelRenderer.h"
#include "platform/time/Time.h"
#include "player/PlayerCtrl.h"
#include "player/SkillIndicator.h"
#include "progression/EffectTable.h"
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"

using engine::GameObject;

namespace {
constexpr float kNoticeDistance = 20;  // metres

// Drops the height, so distances and headings stay the same however high a flying boss is.
glm::vec3 Flat(glm::vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void BossAI::Awake() {
    // These strings are the names the animation events call, so renaming one here cuts that event
    // off from its handler.
    RegisterOperation("AttackEvent", [this] { AttackEvent(); });
    RegisterOperation("AttackOverEvent", [this] { AttackOverEvent(); });
    RegisterOperation("HurtAnimOverEvent", [this] { HurtAnimOverEvent(); });
    RegisterOperation("Rise", [this] { Rise(); });
    RegisterOperation("Land", [this] { Land(); });
    RegisterOperation("LandOver", [this] { LandOver(); });
    RegisterOperation("Bellow", [this] { Bellow(); });
    RegisterOperation("ShotBall", [this] { ShotBall(); });
    RegisterOperation("ThrowProp", [this] { ThrowProp(); });
    RegisterOperation("EnterDizzyState", [this] { EnterDizzyState(); });

    if (auto* d = dissolve.get()) d->GetMeterials();
    FindAgentAndAnimator();
    if (auto* panel = hpPanel.get()) headHPPanel = panel->GetComponent<HeadHPPanel>();
    player = GameObject::FindWithTag("Player");
    if (auto* door = OutDoor.get()) door->SetActive(false);
    InitData();
}

void BossAI::InitData() {
    currentEnemyInfo = EnemyTable::Instance().GetEnemyInfo(static_cast<int>(enemyType));
    if (auto* bar = headHPPanel.get()) bar->InitData(currentEnemyInfo.lv, currentEnemyInfo.aiName);
    isDying = false;
    atkTime = 0;
    SetBossState(AIState::Idle);
    StartSequence(FightClock());
    if (!player) player = GameObject::FindWithTag("Player");
    chaseTarget = player;
    if (!skillIndicator)
        if (GameObject* area = engine::Prefabs::Instantiate("Effect/SkillArea"))
            skillIndicator = area->GetComponent<SkillIndicator>();
    // Kept so that Revive can restore the size the boss had at creation.
    scale = transform().localScale();
}

engine::Sequence BossAI::FightClock() {
    for (;;) {
        co_await engine::WaitForSeconds{1};
        fightTime += 1;
        // Both times move in whole units, so the stun ends at a difference of 2. That takes up to
        // two seconds with one clock and about one with two.
        if (bossState == AIState::Dizzy && fightTime - startDizzyTime > 1.5f) {
            SetAnimBool("isDizzy", false);
            SetBossState(AIState::Idle);
        }
    }
}

void BossAI::SetAnimBool(const char* name, bool value) {
    if (auto* a = Anim()) a->SetBool(name, value);
}

// The velocity is cleared even off the nav mesh, so that leftover motion does not carry the boss
// on.
void BossAI::StopNavigation() {
    if (auto* a = Agent()) {
        if (a->isOnNavMesh()) a->SetStopped(true);
        a->SetVelocity(glm::vec3(0));
    }
}

void BossAI::ResumeNavigation() {
    if (auto* a = Agent(); a && a->isOnNavMesh()) a->SetStopped(false);
}

float BossAI::FlatDistanceTo(const GameObject* target) const {
    // A missing target counts as extremely far away, so tests for "near enough" fail without a
    // null check of their own.
    if (!target) return 1e9f;
    return glm::length(Flat(target->transform().position() - transform().position()));
}

float BossAI::SkillAreaSize() const { return enemyType == EnemyType::火龙 ? 10.0f : 5.0f; }

// Stores both states before the entry action, because Idle and Attack choose by lastState. A
// nested call overwrites them: entering FlyIdle returns with bossState Skill and lastState
// FlyIdle. Entering the current state again makes lastState equal to it.
void BossAI::SetBossState(AIState state) {
    // Ending the stun removes the stars at once; the 6 s lifetime given at creation is their upper
    // limit.
    if (bossState == AIState::Dizzy && state != AIState::Dizzy)
        if (auto* stars = _dizzyEffect.get()) GameObject::Destroy(stars);
    lastState = bossState;
    bossState = state;
    engine::NavMeshAgent* agent = Agent();
    engine::Animator* animator = Anim();
    switch (state) {
        case AIState::Idle:
            SetAnimBool("isWalk", false);
            StopNavigation();
            // Before the beast is noticed the boss waits here and UpdateStateInfo watches the
            // distance. A flying boss with isSkillTime still set, as after dying in its skill
            // pattern and reviving, takes off straight away.
            if (isFirst) {
                if (isSkillTime && canFly) SetBossState(AIState::TakeOff);
            } else if (!isSkillTime) {
                // Coming from Chase, the boss stays in Idle as a pause between attacks, and
                // UpdateStateInfo decides when to go on. From another state it chases at once.
                if (lastState != AIState::Chase) SetBossState(AIState::Chase);
            } else if (canFly) {
                SetBossState(AIState::TakeOff);
            }
            break;
        case AIState::Chase:
            // Returning from the skill pattern or the roar: the walk clip is started directly and
            // plain chasing resumes.
            if (isSkillTime) {
                if (animator) animator->Play("Walk_1");
                isSkillTime = false;
            }
            ResumeNavigation();
            break;
        case AIState::Attack:
            Attack();
            break;
        case AIState::Hurt:
            SetAnimBool("isHurt", true);
            break;
        case AIState::Die:
            Die();
            break;
        case AIState::Dizzy: {
            atkCount = 0;
            startDizzyTime = fightTime;
            StopNavigation();
            SetAnimBool("isDizzy", true);
            SetAnimBool("isWalk", false);
            // The stars circle over the boss's head (where its head bar hangs).
            if (GameObject* stars = engine::Prefabs::Instantiate("Effect/Dizzy")) {
                const GameObject* head = hpPanel.get();
                stars->transform().SetPosition(head ? head->transform().position()
                                                    : transform().position() + glm::vec3(0, 3, 0));
                stars->transform().SetLocalEulerAngles({0, 0, -90});
                _dizzyEffect = stars;
                GameObject::Destroy(stars, 6);
            }
            if (animator) animator->Play("Dizzy");
            break;
        }
        case AIState::FlyIdle:
            SetBossState(AIState::Skill);
            break;
        case AIState::TakeOff:
            // While this is set, AttackOverEvent leaves the state alone and CheckDizzyState cannot
            // stun the boss in the air.
            isSkillTime = true;
            StopNavigation();
            if (agent) agent->SetSpeed(currentEnemyInfo.runSpeed);
            SetAnimBool("takeOff", true);
            break;
        case AIState::Land:
            if (agent) {
                agent->SetSpeed(currentEnemyInfo.walkSpeed);
                if (GameObject* p = player.get()) agent->SetDestination(p->transform().position());
            }
            ResumeNavigation();
            break;
        case AIState::Move:
            SetAnimBool("isWalk", true);
            isSkillTime = true;
            randomMoveTime = engine::Random::Range(3.0f, 5.0f);
            if (agent) agent->SetSpeed(currentEnemyInfo.runSpeed);
            recordTime = fightTime;
            if (agent)
                if (GameObject* p = player.get())
                    agent->SetDestination(GetRandomMovePoint(p->transform().position(), 5));
            ResumeNavigation();
            break;
        case AIState::Skill:
            ResumeNavigation();
            chaseTarget = player;
            // Attack counts the dragon's skill attacks, so the first three entries pick a new
            // point and the one after the third attack lands instead. Clearing the count allows
            // three more on the next flight.
            if (skillCount == 3) {
                if (canFly) SetBossState(AIState::Land);
                skillCount = 0;
                break;
            }
            ResumeNavigation();
            if (GameObject* p = player.get()) {
                if (canFly) {
                    if (agent) agent->SetDestination(GetFlyPoint());
                } else {
                    SetAnimBool("isWalk", true);
                    normalAtkCount = 0;
                    if (agent) agent->SetDestination(GetRandomMovePoint(p->transform().position(), 10));
                }
            }
            // The boss stops facing the beast while it travels; UpdateStateInfo turns this on
            // again once the path is used up.
            isFocusPlayer = false;
            break;
        default:
            break;
    }
}

void BossAI::FixedUpdate() {
    UpdateStateInfo();
    if (!isFocusPlayer) return;
    const GameObject* target = chaseTarget.get();
    if (!target) return;
    const glm::vec3 to = Flat(target->transform().position() - transform().position());
    // Directly above or below the target there is no heading to turn to, so the rotation is kept.
    if (glm::length(to) < 1e-4f) return;
    const glm::quat look = LookRotation(to);
    // Turns by a share of the remaining angle, so the turn slows as it closes in: a step of 0.02 s
    // covers 4% of it.
    transform().SetRotation(glm::slerp(transform().rotation(), look, 2 * engine::Time::deltaTime()));
}

// The beast's size across the line from the boss: its height when the boss stands straight ahead of
// or behind it, its width otherwise (metres of its model's rest bounds).
float BossAI::PlayerReachSize() const {
    PlayerCtrl* pc = PlayerCtrl::Instance;
    const GameObject* p = player.get();
    if (!pc || !p) return 1;
    engine::ModelRenderer* r = pc->meshRenderer.get();
    // The bounds start inverted so that the first mesh replaces both. If no part has a mesh they
    // stay inverted, and the test below falls back to 1 m.
    glm::vec3 lo(1e9f), hi(-1e9f);
    if (r)
        for (const auto& part : r->model().parts)
            if (part.mesh) {
                lo = glm::min(lo, part.mesh->BoundsMin() + part.pivot);
                hi = glm::max(hi, part.mesh->BoundsMax() + part.pivot);
            }
    if (lo.x > hi.x) return 1;
    const glm::vec3 size = (hi - lo) * (r ? r->transform().lossyScale() : glm::vec3(1));
    glm::vec3 dir = Flat(transform().position() - p->transform().position());
    if (glm::length(dir) > 1e-4f) dir = glm::normalize(dir);
    const float c = glm::dot(dir, Flat(p->transform().forward()));
    // A cosine of 0.98 is about 11 degrees off the beast's forward line, in either direction.
    return std::abs(c) > 0.98f ? size.y : size.x;
}

// Runs once per FixedUpdate. The offset and radius changes below are fixed amounts per call, so
// climbing, landing and sinking speeds follow the physics step rate.
void BossAI::UpdateStateInfo() {
    engine::NavMeshAgent* agent = Agent();
    GameObject* p = player.get();
    switch (bossState) {
        case AIState::Idle: {
            const float d = FlatDistanceTo(p);
            if (d < kNoticeDistance && isFirst) {
                PlaySound(bellow);
                isFirst = false;
                if (canFly) {
                    SetBossState(AIState::TakeOff);
                } else if (enemyType == EnemyType::血猿) {
                    isBellow = true;
                    if (auto* a = Anim()) a->Play("Bellow");
                } else if (enemyType == EnemyType::巨蝎) {
                    SetBossState(AIState::Move);
                }
                StartSequence(FightClock());
            }
            // Only the pause after a chase goes further; during the roar the ape must stay put
            // until Bellow releases it.
            if (isBellow || lastState != AIState::Chase) break;
            // Distance is turned into centimetres to match atkDis: with atkDis 300, a beast 3.5 m
            // away gives 350 and the chase resumes. A near beast is chased again once more than 3
            // clock units have passed since the last attack.
            if (FlatDistanceTo(p) * 100 > currentEnemyInfo.atkDis || fightTime - atkTime > 3)
                SetBossState(AIState::Chase);
            break;
        }
        case AIState::Chase: {
            chaseTarget = p;
            if (auto* area = skillIndicator.get()) area->nearObj = p;
            if (!p) break;
            // Half the beast's size in centimetres plus the attack distance: a size of 1.6 m and
            // atkDis 300 give 380, so the boss strikes from under 3.8 m.
            const float reach = 50 * PlayerReachSize() + currentEnemyInfo.atkDis;
            if (FlatDistanceTo(p) * 100 < reach && CheckTargetIsForword(p->transform().position(), false)) {
                // Within reach but 2 units or less after the last attack, the boss pauses in Idle.
                // Idle returns here once the gap exceeds 3, which then also passes this test.
                SetBossState(fightTime - atkTime > 2 ? AIState::Attack : AIState::Idle);
            } else {
                SetAnimBool("isWalk", true);
            }
            // Also runs after the switch to Idle or Attack above; both have stopped the agent, so
            // the new destination does not move it.
            if (agent && agent->isOnNavMesh())
                if (GameObject* t = chaseTarget.get()) agent->SetDestination(t->transform().position());
            break;
        }
        case AIState::Die:
            if (agent && agent->baseOffset() > 0) {
                agent->SetBaseOffset(agent->baseOffset() - 0.1f);
                // The agent is off once dead, so a body killed in the air is lowered by hand.
                if (!agent->enabled()) transform().Translate({0, -0.1f, 0}, true);
            }
            break;
        case AIState::TakeOff:
            if (agent && !(Anim() && Anim()->GetBool("isDizzy")) && !isAttack) {
                // At 0.1 per call the climb past 9 takes about 90 calls. The agent's radius
                // shrinks to about 0.5 meanwhile, and landing widens it again to about 2.
                agent->SetBaseOffset(agent->baseOffset() + 0.1f);
                if (agent->radius() > 0.5f) agent->SetRadius(agent->radius() - 0.1f);
            }
            isFocusPlayer = true;
            if (agent && agent->baseOffset() > 9) SetBossState(AIState::FlyIdle);
            break;
        case AIState::Land:
            if (agent) {
                // The code lowers the boss to 3, then the "land" clip takes over: its Land event
                // sets the offset to 0 and LandOver returns to Idle. Clearing isSkillTime here is
                // what lets that Idle go on to Chase.
                if (agent->baseOffset() <= 3) {
                    SetAnimBool("land", true);
                    isSkillTime = false;
                } else {
                    agent->SetBaseOffset(agent->baseOffset() - 0.05f);
                }
                if (agent->radius() < 2) agent->SetRadius(agent->radius() + 0.1f);
            }
            if (FlatDistanceTo(p) * 100 < 1.5f * currentEnemyInfo.atkDis) {
                StopNavigation();
                isFocusPlayer = true;
            }
            break;
        case AIState::Move:
            // Circling lasts the drawn 3 to 5 clock units, rounded up by the whole steps of the
            // clock: a draw of 3.4 ends at 4.
            if (fightTime - recordTime > randomMoveTime) SetBossState(AIState::Skill);
            break;
        case AIState::Skill:
            // No path left means the boss has arrived. A pending path must not count, or it would
            // attack before setting off. Entering Attack directly from Skill is what makes Attack
            // choose the skill clip.
            if (!agent || (!agent->hasPath() && !agent->pathPending())) {
                isFocusPlayer = true;
                SetBossState(AIState::Attack);
            }
            break;
        default:
            break;
    }
}

// Each call returns the next point on a circle around `center`, 15 degrees further on; `ang` and
// `startAng` carry the progress between calls, and an `ang` of 0 means no circle has begun.
// Starting at 100, the points run 100, 115 and so on to 460; the next, 475, passes startAng + 360,
// so the second pass of the loop draws a new start.
glm::vec3 BossAI::GetRandomMovePoint(glm::vec3 center, float radius) {
    for (int circle = 0; circle < 2; ++circle) {
        if (ang == 0) {
            float h = 0;
            if (PlayerCtrl* pc = PlayerCtrl::Instance)
                if (GameObject* node = pc->ModelNode.get())
                    if (engine::Transform* parent = node->transform().parent())
                        h = parent->localEulerAngles().y;
            // The start falls within a quarter turn, shifted by the yaw of the model node's
            // parent: 90 to 180 degrees when that yaw is 0.
            startAng = ang = engine::Random::Range(90 - h, 180 - h);
        } else {
            ang += 15;
        }
        if (ang > startAng + 360) {
            // A full circle is done: begin the next one rather than heading for the origin.
            ang = 0;
            startAng = 0;
            continue;
        }
        const float a = glm::radians(ang);
        return {center.x + radius * std::cos(a), center.y, center.z + radius * std::sin(a)};
    }
    return center;
}

glm::vec3 BossAI::GetFlyPoint() {
    const float r = engine::Random::Range(10.0f, 20.0f);
    // Flipping the sign on each call alternates between points ahead of and behind the beast, so
    // the dragon keeps crossing over it. The first call gives a point ahead.
    theNum = -theNum;
    const GameObject* p = player.get();
    if (!p) return transform().position();
    return p->transform().position() + r * float(theNum) * p->transform().forward();
}

AIState BossAI::GetRandomBossState() {
    const float r = engine::Random::Range(0.0f, 1.0f);
    ResumeNavigation();
    // As r is at most 1, the skill cannot come before the third normal attack: with 3 it needs r
    // above 0.67, about one chance in three, and with 4 above 0.5. Entering Skill resets the count
    // for bosses that cannot fly.
    if (r * float(normalAtkCount) > 2) {
        isSkillTime = true;
        return AIState::Skill;
    }
    return AIState::Chase;
}

void BossAI::Attack() {
    StopNavigation();
    engine::Animator* animator = Anim();
    // A skill attack only plays its clip and marks the ground here; the clip's ShotBall and
    // ThrowProp events create and launch the projectile. Returning early leaves atkTime untouched,
    // so it does not count towards the pause between normal attacks.
    if (lastState == AIState::Skill) {
        if (animator) animator->Play("Skill", 0);
        if (enemyType == EnemyType::火龙) ++skillCount;
        if (auto* area = skillIndicator.get())
            area->ShowSkillArea(area->GetSkillPos(), SkillAreaSize(), 20, this);
        return;
    }
    isFocusPlayer = false;
    isAttack = true;
    if (!isSkillTime && animator) {
        // Atk_2 is optional: a model without that clip uses Atk_1 every time.
        const std::string clip =
            CheckClipName("Atk_2") ? "Atk_" + std::to_string(engine::Random::Range(1, 3)) : "Atk_1";
        animator->Play(clip, 0);
    }
    atkTime = fightTime;
}

void BossAI::AttackEvent() {
    PlaySound(atk);
    // An invulnerable beast ends the event after the sound, so neither the ape's smoke nor blood
    // appears.
    if (PlayerCtrl::isGod) return;
    const GameObject* at = AtkPos.get();
    const glm::vec3 centre = at ? at->transform().position() : transform().position();
    const auto hits =
        engine::Physics::OverlapSphere(centre, AtkRadius, engine::LayerMask::GetMask({"Player"}));
    if (enemyType == EnemyType::血猿)
        if (GameObject* point = smokePoint.get())
            engine::Prefabs::Instantiate("Effect/Smoke", &point->transform());
    bool hitPlayer = false;
    // All overlaps are folded into one flag, so a beast with several colliders in the sphere is
    // hurt once per swing.
    for (engine::Collider* c : hits) hitPlayer = hitPlayer || c->gameObject()->CompareTag("Player");
    if (!hitPlayer) return;
    engine::Prefabs::Instantiate(EffectTable::Instance().GetEffect(static_cast<int>(EffectType::Blood)),
                                 transform().position() + glm::vec3(0, 0.9f, 0), glm::quat(1, 0, 0, 0));
    const float atkValue = currentEnemyInfo.atkValue, def = PlayerTable::Instance().def;
    // With atkValue 40 and def 15 the base is 25 and the hit 21.25 to 28.75; with def 50 the full
    // 40 is used, giving 34 to 46.
    const float damage = (atkValue >= def ? atkValue - def : atkValue) * engine::Random::Range(0.85f, 1.15f);
    if (PlayerCtrl* pc = PlayerCtrl::Instance) pc->UpdatePlayerHp(damage);
}

void BossAI::AttackOverEvent() {
    isFocusPlayer = true;
    ++normalAtkCount;
    // A stunned boss is released by FightClock and the skill pattern picks its own next state, so
    // a late end-of-attack event must not override either.
    if ((Anim() && Anim()->GetBool("isDizzy")) || isSkillTime) return;
    if (enemyType == EnemyType::血猿)
        SetBossState(GetRandomBossState());
    else
        SetBossState(AIState::Idle);
}

void BossAI::HurtAnimOverEvent() { SetAnimBool("isDizzy", false); }
void BossAI::Rise() { SetAnimBool("takeOff", false); }

void BossAI::Land() {
    // Has to be exactly 0, because CheckDizzyState compares with 0 to tell that the boss is on the
    // ground.
    if (auto* agent = Agent()) agent->SetBaseOffset(0);
}

void BossAI::LandOver() {
    SetBossState(AIState::Idle);
    SetAnimBool("land", false);
    CheckDizzyState();
}

void BossAI::Bellow() {
    StopNavigation();
    isBellow = false;
    // If GetRandomBossState picks Chase, this flag makes the Chase entry play Walk_1, which takes
    // the ape out of its roar. With no normal attacks counted yet, Chase is the certain result.
    isSkillTime = true;
    SetBossState(GetRandomBossState());
}

void BossAI::ShotBall() {
    PlaySound(skill);
    GameObject* point = shotPoint.get();
    engine::Transform* parent = point ? &point->transform() : &transform();
    const char* prefab = enemyType == EnemyType::巨蝎   ? "Effect/Poisonous"
                         : enemyType == EnemyType::血猿 ? "Effect/RockCubicA"
                                                        : "Effect/FireHR";
    // The projectile stays attached to the shot point until ThrowProp launches it. The scorpion
    // launches in the same call, without waiting for a separate event.
    throwProp = engine::Prefabs::Instantiate(prefab, parent);
    if (enemyType == EnemyType::巨蝎) ThrowProp();
}

void BossAI::ThrowProp() {
    if (GameObject* prop = throwProp.get())
        if (auto* shot = prop->GetComponent<::ThrowProp>()) shot->ShotBall(skillIndicator.get());
}

void BossAI::UpdateEnemyHp(float damage) {
    currentEnemyInfo.hp -= damage;
    if (auto* bar = headHPPanel.get()) bar->ShowEnemyInfo(damage / currentEnemyInfo.maxHp);
    // A call arriving while the boss is marked as dying switches off its collider and the dying
    // flag and stops there, so Die is not run a second time by it.
    if (isDying) {
        isDying = false;
        if (auto* c = AICollider.get()) c->SetEnabled(false);
        SetAnimBool("isDying", false);
        return;
    }
    if (currentEnemyInfo.hp <= 0) {
        SetAnimBool("isDying", true);
        isDying = true;
        SetBossState(AIState::Die);
        return;
    }
    if (damage > 0)
        if (auto* d = dissolve.get()) d->HurtFade();
    // bossStep 1 gives half of maxHp and 2 a quarter: with 1000, below 500 and then below 250. One
    // call advances one step, so a drop from 600 to 200 reaches the second step on the next call.
    // A flying boss advances the step without changing state.
    if (bossStep <= 2 && currentEnemyInfo.hp < currentEnemyInfo.maxHp / float(2 * bossStep)) {
        ++bossStep;
        if (!canFly) SetBossState(AIState::Move);
    } else {
        CheckDizzyState();
    }
}

// Counts calls within 15 clock units of the first one. Calls at 3, 5, 8 and 10 raise atkCount to 4
// and stun the boss if it is grounded, outside skill time and more than 20 units past its last
// stun; one at 18 or later clears the count. LandOver calls this too, so a landing counts like a
// hit.
void BossAI::CheckDizzyState() {
    if (atkCount == 0) lastAtkTime = fightTime;
    if (fightTime - lastAtkTime < 15)
        atkCount += 1;
    else
        atkCount = 0;
    const engine::NavMeshAgent* agent = Agent();
    const float offset = agent ? agent->baseOffset() : 0;
    if (atkCount > 3 && !isSkillTime && offset == 0 && fightTime - startDizzyTime > 20)
        SetBossState(AIState::Dizzy);
}

void BossAI::EnterDizzyState() {
    const engine::NavMeshAgent* agent = Agent();
    // Skips the hit count and the 20 unit wait of CheckDizzyState, but still refuses a stun in
    // skill time, in the air or during another stun.
    if (isSkillTime || (agent && agent->baseOffset() > 0) || (Anim() && Anim()->GetBool("isDizzy"))) return;
    SetBossState(AIState::Dizzy);
    if (GameObject* whirl = engine::Prefabs::Instantiate("Effect/Tornado", &transform()))
        whirl->transform().SetLocalPosition(glm::vec3(0));
}

void BossAI::Die() {
    // UpdateStateInfo checks that the agent is off to know it must lower the body itself.
    if (auto* agent = Agent()) agent->SetEnabled(false);
    PlaySound(die);
    if (auto* a = Anim()) a->Play("Die");
    StopNavigation();
    isFocusPlayer = false;
    engine::Ref<BossAI> self(this);
    TimeManager::DelayCallBack(
        3,
        [self] {
            BossAI* boss = self.get();
            GameObject* door = boss ? boss->OutDoor.get() : nullptr;
            if (!door) return;
            door->SetActive(true);
            // The scorpion's exit opens where it was placed; for the others it moves to where the
            // body lies.
            if (boss->enemyType != EnemyType::巨蝎)
                door->transform().SetLocalPosition(boss->transform().localPosition());
        },
        self);
    TimeManager::DelayCallBack(
        static_cast<float>(currentEnemyInfo.resetTime),
        [self] {
            if (BossAI* boss = self.get()) boss->Revive();
        },
        self);
}

// A body that was eaten is hidden and stays gone; one left lying stands up again.
void BossAI::Revive() {
    if (!gameObject()->activeSelf()) return;
    if (auto* door = OutDoor.get()) door->SetActive(false);
    gameObject()->SetActive(true);
    // Undoes the move to "EnemyDie", so that the boss can be targeted again.
    gameObject()->SetLayer(engine::Layers::NameToLayer("Enemy"));
    isDying = false;
    atkTime = 0;
    isAttack = false;
    SetAnimBool("isDying", false);
    if (auto* c = AICollider.get()) c->SetEnabled(true);
    currentEnemyInfo.hp = currentEnemyInfo.maxHp;
    // UpdateEnemyHp passes the share of health lost, so -1 gives back a full bar.
    if (auto* bar = headHPPanel.get()) bar->ShowEnemyInfo(-1);
    transform().SetLocalScale(scale);
    isFirst = true;
    isFocusPlayer = true;
    if (auto* agent = Agent()) {
        // Has to come before the navigation calls, since Die switched the agent off.
        agent->SetEnabled(true);
        if (agent->isOnNavMesh()) agent->SetStopped(false);
    }
    if (auto* d = dissolve.get()) d->FadeIn();
    ResumeNavigation();
    // Comes last because entering Idle stops the agent again; with isFirst set, the boss then
    // waits to notice the beast anew.
    SetBossState(AIState::Idle);
}
