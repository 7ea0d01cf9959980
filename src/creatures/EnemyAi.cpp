/*
 * Drives one monster as a state machine: SetEnemyState changes the state and EnterState does its
 * one-time setup, while FixedUpdate runs the current state's step through UpdateStateInfo, which
 * may change the state again. Pauses between states run as sequences, and clip events deliver the
 * blow and end the attack. Movement goes through Destination, whose remembered target is shared by
 * patrol, chase and escape. Damage and healing both pass through UpdateEnemyHp, which leads to Die
 * and, by a delayed callback, to Revive. InitData must come before the rest, as it loads the
 * record and the home point.
 */
#include "creatures/EnemyAi.h"

#include <cmath>
#include <string>

#include "core/Messenger.h"
#include "core/TimeManager.h"
#include "creatures/Dissolve.h"
#include "creatures/HeadHPPanel.h"
#include "creatures/PlayerLink.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "platform/render/ModelRenderer.h"
#include "platform/time/Time.h"
#include "player/PlayerCtrl.h"
#include "progression/EffectTable.h"
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"

namespace {
bool IsBossType(EnemyType t) { return t == EnemyType::巨鲲 || t == EnemyType::九尾; }

// Distance on the ground plane, height ignored, so a flyer's altitude does not count: 3 apart in x
// and 4 in z gives 5 at whatever height.
float Flat(glm::vec3 a, glm::vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// A chase re-plans only when the beast has moved this far from the last target: the crowd keeps
// steering along the old corridor meanwhile, and fifty path searches a second per chaser are saved.
// A far chaser waits for a tenth of the distance between them: its way there is a search across the
// map, and the beast's every step changes only the far end of it.
constexpr float kReplanDistance = 0.5f;
constexpr float kReplanShare = 0.1f;
}  // namespace

EnemyAi::EnemyAi() {
    // These strings are the link to the methods: clip events and the repeating timer find them by
    // name, so a renamed string must change at its users too, such as the CancelInvoke calls for
    // "AutoReceive".
    RegisterOperation("AttackEvent", [this] { AttackEvent(); });
    RegisterOperation("AttackOverEvent", [this] { AttackOverEvent(); });
    RegisterOperation("HurtAnimOverEvent", [this] { HurtAnimOverEvent(); });
    RegisterOperation("AutoReceive", [this] { AutoReceive(); });
}

bool EnemyAi::isOrdinary() const { return !isChaseAi && !IsBossType(enemyType); }

void EnemyAi::Awake() {
    if (Dissolve* d = dissolve.get()) d->GetMeterials();
    FindAgentAndAnimator();
    if (engine::GameObject* panel = hpPanel.get()) headHPPanel = panel->GetComponent<HeadHPPanel>();
    player = playerlink::Player();
    if (enemyType == EnemyType::巨鲲) OutDoor = engine::GameObject::Find("SeaScene/BigSceneDoor");
    if (enemyType == EnemyType::九尾) OutDoor = engine::GameObject::Find("FoxScene/BigSceneDoor");
    // The arena door stays hidden until Die brings it back three seconds after the death.
    if (engine::GameObject* door = OutDoor.get()) door->SetActive(false);
    if (engine::BoxCollider* t = AITrigger.get()) t->SetEnabled(false);
    // Die moves this collider onto the lying body, so the standing centre is kept here for Revive.
    if (engine::BoxCollider* c = AICollider.get()) _bodyCenter = c->center();
}

void EnemyAi::Start() {
    // The true argument takes in renderers on inactive children as well, so ShowAi can switch them
    // too.
    for (engine::ModelRenderer* r : gameObject()->GetComponentsInChildren<engine::ModelRenderer>(true))
        meshRenderers.emplace_back(r);
    engine::Ref<EnemyAi> self(this);
    Messenger::AddListener("BossComing", [self] {
        if (EnemyAi* ai = self.get()) ai->OnBossComing();
    });
    isHavedChaseAi = false;
}

// ---- spawning ------------------------------------------------------------------------------------

void EnemyAi::InitData(glm::vec3 pos) {
    // This copy is modified below and in later fights; a new call starts again from the table's
    // values.
    currentEnemyInfo = EnemyTable::Instance().GetEnemyInfo(static_cast<int>(enemyType));
    EnemyInfo& info = currentEnemyInfo;
    // Picks one size at random; an empty list means normal size instead of an index into nothing.
    scale = scales.empty() ? 1.0f
                           : scales[static_cast<std::size_t>(engine::Random::Range(0, int(scales.size())))];
    if (enemyType == EnemyType::九尾) {
        scale = 1;
    } else {
        float factor = 1;
        // Exact comparison works because 1.5 and 1.75 have exact float values and the scale comes
        // unchanged from the list. Another size in the list would alter the body but bring no
        // bonus.
        if (scale == 1.5f) {
            info.lv += 1;
            factor = 1.1f;
        } else if (scale == 1.75f) {
            info.lv += 3;
            factor = 1.3f;
        }
        // At size 1.75 a record with 200 health becomes 260, and attack and experience grow by the
        // same 1.3. Maximum health follows, so the monster starts full.
        if (factor != 1) {
            info.hp *= factor;
            info.maxHp = info.hp;
            info.atkValue *= factor;
            info.exp *= factor;
        }
    }
    if (HeadHPPanel* bar = headHPPanel.get()) bar->InitData(info.lv, info.aiName);
    isDying = false;
    // The size multiplies the scale the object already has, so this is meant to run once per copy;
    // a second call would enlarge it again.
    transform().SetLocalScale(transform().localScale() * scale);
    // Reach grows a little faster than the body: 200 becomes 220 at size 1 and 320 at size 1.5.
    info.atkDis *= scale + 0.1f;
    if (pos != glm::vec3(0)) {
        // With an agent the move goes through Warp, so agent and body arrive together; a plain
        // position change serves when there is none.
        if (engine::NavMeshAgent* a = Agent())
            a->Warp(pos);
        else
            transform().SetPosition(pos);
        startPoint = pos;
        if (Dissolve* d = dissolve.get()) d->FadeIn();
    } else {
        startPoint = transform().position();
    }
    // The agent is switched on before Idle is entered, because Idle goes straight on to Patrol
    // only when the agent is on the mesh.
    if (engine::NavMeshAgent* a = Agent()) a->SetEnabled(true);
    SetEnemyState(::AIState::Idle);
    // Spawn values are kept because later events overwrite the record: OnBossComing restores both
    // speeds from here, and Revive restores the attack type.
    currentWSpeed = info.walkSpeed;
    currentRSpeed = info.runSpeed;
    TmpatkType = info.enemyAtkType;
}

// ---- small helpers -------------------------------------------------------------------------------

bool EnemyAi::OnMesh() const {
    const engine::NavMeshAgent* a = Agent();
    return a && a->isActiveAndEnabled() && a->isOnNavMesh();
}

void EnemyAi::Destination(glm::vec3 target) {
    engine::NavMeshAgent* a = Agent();
    if (!a) return;
    // Callers may repeat a target on each step. The request is dropped while that target still has
    // a path or is being planned, which saves a search. State entries clear _hasDestination first
    // to force a new one.
    if (_hasDestination && _destination == target && (a->hasPath() || a->pathPending())) return;
    // The target is remembered only when the agent accepts it, so after a refusal a caller that
    // cleared the flag will ask again.
    if (a->SetDestination(target)) {
        _hasDestination = true;
        _destination = target;
    }
}

void EnemyAi::SetAgentSpeed(float speed) {
    if (engine::NavMeshAgent* a = Agent()) a->SetSpeed(speed);
}

// Speed stays at 0 afterwards, so the next moving state has to set its own, as Patrol, Chase and
// Escape do on entry.
void EnemyAi::StopDead() {
    if (engine::NavMeshAgent* a = Agent()) {
        a->SetSpeed(0);
        if (OnMesh()) a->SetVelocity(glm::vec3(0));
    }
}

void EnemyAi::Play(const char* state) {
    if (engine::Animator* a = Anim()) a->Play(state);
}

void EnemyAi::PlayRunClip() {
    // Models without a run clip walk faster instead: a run speed of 4.5 plays the walk at 3 times
    // its rate. That rate stays on the animator until UpdateEscape sets it back to 1.
    if (CheckClipName("Run_1")) {
        Play("Run_1");
    } else {
        Play("Walk_1");
        if (engine::Animator* a = Anim()) a->SetSpeed(currentEnemyInfo.runSpeed / 1.5f);
    }
}

void EnemyAi::PlayIdleClip() { Play(canFly ? "Fly_01" : "Idle_1"); }

glm::vec3 EnemyAi::PlayerPosition() const {
    const engine::GameObject* p = player.get();
    // Without a player the monster's home stands in, so callers get a usable point.
    return p ? p->transform().position() : startPoint;
}

// ---- states --------------------------------------------------------------------------------------

void EnemyAi::SetEnemyState(::AIState state) {
    // At zero health other states are refused, so a sequence or event that fires late cannot set a
    // body walking. Revive must therefore refill health before it asks for Idle.
    if (currentEnemyInfo.hp <= 0) {
        if (state != ::AIState::Die) return;
        AIState = ::AIState::Die;
        Die();
        return;
    }
    AIState = state;
    // Entering a state may itself request another one, so AIState can differ from the requested
    // state when this returns; UpdatePatrol checks for that.
    EnterState(state);
}

void EnemyAi::EnterState(::AIState state) {
    EnemyInfo& info = currentEnemyInfo;
    switch (state) {
        case ::AIState::Idle:
            PlayIdleClip();
            // Idle and Patrol call each other on opposite answers from OnMesh, so the pair settles
            // instead of recursing without end.
            if (OnMesh()) SetEnemyState(::AIState::Patrol);
            break;
        case ::AIState::Patrol:
            // After an abandoned chase the first walk leads home; the flag is used up here, so
            // later patrols pick random points again.
            point = isChaseOver ? startPoint : GetRandomPos();
            isChaseOver = false;
            if (!OnMesh()) {
                SetEnemyState(::AIState::Idle);
                break;
            }
            _hasDestination = false;
            Destination(point);
            SetAgentSpeed(info.walkSpeed);
            // Undoes the stopping distance left by a chase, so the walk goes right up to its
            // point.
            if (engine::NavMeshAgent* a = Agent()) a->SetStoppingDistance(0);
            break;
        case ::AIState::ReadyToChase:
            if (!canFly) Play("Idle_1");
            // The chase begins about a second later: half a second standing still, then half a
            // second turning toward the player.
            StartSequence(ReadyToChaseSequence());
            isFocusPlayer = true;
            SetFreeSkill(2);
            break;
        case ::AIState::Chase:
            isCanTrun = false;
            SetAgentSpeed(info.runSpeed);
            if (engine::NavMeshAgent* a = Agent()) {
                // The record's reach is in centimetres and the agent's distance in world units, so
                // 250 becomes 2.5.
                a->SetStoppingDistance(info.atkDis / 100);
                // Releases the stop that Attack puts on the agent.
                if (OnMesh()) a->SetStopped(false);
            }
            // Makes UpdateChase plan a path on its next step, even if the player has not moved
            // since the last one.
            _hasDestination = false;
            break;
        case ::AIState::ChaseOver:
            StartSequence(ChaseOverSequence());
            break;
        case ::AIState::Attack:
            break;
        case ::AIState::Escape: {
            engine::NavMeshAgent* a = Agent();
            if (!a || !a->enabled() || !gameObject()->activeInHierarchy()) break;
            SetAgentSpeed(info.runSpeed);
            const float r = engine::Random::Range(10.0f, 20.0f);
            point = transform().position() + glm::vec3(r, 0, r);
            if (OnMesh()) {
                _hasDestination = false;
                Destination(point);
            }
            PlayRunClip();
            break;
        }
        case ::AIState::ReadyToEscape:
            Play("Idle_1");
            StartSequence(ReadyToEscapeSequence());
            isFocusPlayer = true;
            SetFreeSkill(3);
            break;
        case ::AIState::EscapeOver:
            StartSequence(EscapeOverSequence());
            break;
        case ::AIState::Die:
            Die();
            break;
        default:
            break;
    }
}

engine::Sequence EnemyAi::ReadyToChaseSequence() {
    SetAgentSpeed(0);
    co_await engine::WaitForSeconds{0.5f};
    StartSequence(TurnToPlayer());
    // A monster that turns to fight stops regenerating.
    CancelInvoke("AutoReceive");
}

engine::Sequence EnemyAi::TurnToPlayer() {
    if (!canFly)
        if (engine::Animator* a = Anim()) a->CrossFade("Walk_1", 0);
    // From here UpdateStateInfo turns the body on each step; entering Chase clears the flag again.
    isCanTrun = true;
    co_await engine::WaitForSeconds{0.5f};
    SetEnemyState(::AIState::Chase);
    CancelInvoke("AutoReceive");
}

engine::Sequence EnemyAi::ReadyToEscapeSequence() {
    SetAgentSpeed(0);
    co_await engine::WaitForSeconds{0.5f};
    SetEnemyState(::AIState::Escape);
    CancelInvoke("AutoReceive");
}

engine::Sequence EnemyAi::ChaseOverSequence() {
    co_await engine::WaitForSeconds{1.0f};
    // Must be set before Patrol is entered, since that entry reads it to choose home over a random
    // point.
    isChaseOver = true;
    SetEnemyState(::AIState::Patrol);
    AutoLifeBack();
}

engine::Sequence EnemyAi::EscapeOverSequence() {
    co_await engine::WaitForSeconds{1.0f};
    // Unlike after a chase, no flag is set, so the monster wanders on from where its flight ended.
    SetEnemyState(::AIState::Patrol);
    AutoLifeBack();
}

// ---- every physics step --------------------------------------------------------------------------

void EnemyAi::FixedUpdate() {
    UpdateStateInfo();
    if (isOrdinary() && !isDying && engine::Time::frameCount() % 20 == 0) {
        const engine::GameObject* p = player.get();
        // Without a player the monster counts as far away and is hidden.
        const bool near =
            p && glm::distance(p->transform().position(), transform().position()) < kCullDistance;
        ShowAi(near);
    }
}

void EnemyAi::UpdateStateInfo() {
    switch (AIState) {
        case ::AIState::Idle:
            // Idle is only a way into Patrol; a monster put back while its agent was off (revived in a
            // region hidden while the beast is in an arena) sets out once its agent is on the mesh.
            if (OnMesh()) SetEnemyState(::AIState::Patrol);
            break;
        case ::AIState::Patrol:
            UpdatePatrol();
            break;
        case ::AIState::ReadyToChase:
            if (isCanTrun) {
                const glm::vec3 dir = PlayerPosition() - transform().position();
                // No direction exists when both stand on the same point, so the turn is skipped.
                if (glm::dot(dir, dir) > 1e-8f) {
                    const glm::quat to = LookRotation(dir);
                    // Each step blends a tenth of the way to the target rotation, so the turn
                    // starts fast and eases out.
                    transform().SetLocalRotation(
                        glm::normalize(glm::lerp(transform().localRotation(), to, 0.1f)));
                }
            }
            break;
        case ::AIState::Chase:
            UpdateChase();
            break;
        case ::AIState::Attack:
            Attack();
            break;
        case ::AIState::Escape:
            UpdateEscape();
            break;
        case ::AIState::Die:
            // A dead flyer sinks by 0.5 per step, which needs its agent still on. From 1.2 it
            // passes 0.7 and 0.2 to -0.3, and the agent is then switched off.
            if (engine::NavMeshAgent* a = Agent(); a && canFly && a->baseOffset() > 0) {
                a->SetBaseOffset(a->baseOffset() - 0.5f);
                if (a->baseOffset() < 0) a->SetEnabled(false);
            }
            break;
        default:
            break;
    }
}

void EnemyAi::UpdatePatrol() {
    engine::NavMeshAgent* a = Agent();
    const EnemyInfo& info = currentEnemyInfo;
    if (a) {
        const bool pending = a->pathPending();
        if (!pending && !isWalking) {
            isWalking = true;
            if (!canFly) Play("Walk_1");
        }
        if (!pending && a->hasPath()) Play(canFly ? "Fly_01" : "Walk_1");
        // Turns back before the edge: with a territory of 50, the walk is sent home from 40 on.
        if (Flat(transform().position(), startPoint) >= 0.8f * float(info.territorialLimits))
            Destination(startPoint);
        // No path and none pending means the walk has ended. Idle then normally re-enters Patrol
        // with a new point within the same call, and the method goes on to look for the player.
        if (isWalking && !a->hasPath() && !a->pathPending()) {
            isWalking = false;
            SetEnemyState(::AIState::Idle);
            if (AIState != ::AIState::Patrol) return;
        }
        // Flyers regain height slowly, 0.05 per step until the offset reaches 10.
        if (canFly && a->baseOffset() < 10) a->SetBaseOffset(a->baseOffset() + 0.05f);
    }
    engine::GameObject* p = player.get();
    if (!p) return;
    attackTarget = p;
    const float d = GetDistanceWithTarget(DisUnit::M, p, true);
    if (d > float(info.safeDistance)) return;
    // An aggressive monster also checks how far the player is from its home. This is the bound at
    // which IsChaseOver gives up, so a player farther out does not start a chase that would end at
    // once.
    if (info.enemyAtkType == EnemyAtkType::ActiveAtk) {
        if (glm::distance(p->transform().position(), startPoint) <= 1.2f * float(info.territorialLimits))
            SetEnemyState(::AIState::ReadyToChase);
    } else if (info.enemyAtkType == EnemyAtkType::PassiveAtk) {
        SetEnemyState(::AIState::ReadyToEscape);
    }
}

void EnemyAi::UpdateChase() {
    engine::GameObject* p = player.get();
    if (!p) return;
    attackTarget = p;
    const glm::vec3 target = p->transform().position();
    const float d = GetDistanceWithTarget(DisUnit::CM, p, false);
    // Attack is tested before giving up, so a player in reach and in front is still struck at the
    // edge of the territory.
    if (d <= currentEnemyInfo.atkDis && CheckTargetIsForword(target, true)) {
        SetEnemyState(::AIState::Attack);
        return;
    }
    if (IsChaseOver()) {
        SetEnemyState(::AIState::ChaseOver);
        if (!canFly) Play("Idle_1");
        StopDead();
        return;
    }
    // At 30 units apart the player must move more than 3 before a new path is sought; at 4 units
    // the share is 0.4, so the minimum of 0.5 applies.
    const float replan = std::max(kReplanDistance, kReplanShare * Flat(transform().position(), target));
    if (OnMesh() && (!_hasDestination || glm::distance(_destination, target) > replan)) {
        _hasDestination = false;
        Destination(target);
    }
    if (canFly) {
        Play("Fly_01");
        // A flyer comes down while its height differs from the player's by more than 0.5, but
        // stops descending at an offset of about 1.3.
        if (engine::NavMeshAgent* a = Agent();
            a && a->baseOffset() > 1.3f && std::fabs(transform().position().y - target.y) > 0.5f)
            a->SetBaseOffset(a->baseOffset() - 0.05f);
    } else {
        Play(CheckClipName("Run_1") ? "Run_1" : "Walk_1");
    }
}

void EnemyAi::UpdateEscape() {
    const EnemyInfo& info = currentEnemyInfo;
    const engine::GameObject* target = attackTarget ? attackTarget.get() : player.get();
    // Flight ends at one and a half times the noticing distance: a monster that notices at 10 runs
    // until 15. The gap keeps it from being alarmed again at once.
    if (target && GetDistanceWithTarget(DisUnit::M, target, false) >= 1.5f * float(info.safeDistance)) {
        if (engine::Animator* a = Anim()) a->SetSpeed(1);
        SetEnemyState(::AIState::EscapeOver);
        Play(CheckClipName("Run_1") ? "Run_1" : "Walk_1");
        StopDead();
    }
    const float home = glm::distance(transform().position(), startPoint);
    // With a territory of 50 the flight is turned home at 60. The flag remembers this, so that
    // within 10 of home a new random point is chosen once and the monster does not stop there.
    if (home >= 1.2f * float(info.territorialLimits)) {
        isEscapeBack = true;
        Destination(startPoint);
    }
    if (home <= 10 && isEscapeBack) {
        isEscapeBack = false;
        Destination(GetRandomPos());
    }
}

bool EnemyAi::IsChaseOver() const {
    const engine::GameObject* t = attackTarget ? attackTarget.get() : player.get();
    // With neither a target nor a player there is nothing to follow, so the chase counts as over.
    if (!t) return true;
    // Measured from the target to home, not from the monster: a player who leaves the territory
    // ends the chase however close the monster is.
    return glm::distance(t->transform().position(), startPoint) >=
           1.2f * float(currentEnemyInfo.territorialLimits);
}

glm::vec3 EnemyAi::GetRandomPos() const {
    const int limit = currentEnemyInfo.territorialLimits;
    const int a = engine::Random::Range(-limit, limit), b = engine::Random::Range(-limit, limit);
    const glm::vec3 here = const_cast<EnemyAi*>(this)->transform().position();
    // Offsets start from the current position, not from home: a limit of 50 gives up to 40 each
    // way. UpdatePatrol is what keeps these walks from drifting off.
    glm::vec3 candidate = here + glm::vec3(0.8f * float(a), 0, 0.8f * float(b));
    engine::RaycastHit hit;
    // The ray goes downward from the monster's own height, so it finds ground at most 50 below;
    // without a hit that height is kept.
    if (engine::Physics::Raycast(candidate, {0, -1, 0}, hit, 50, engine::LayerMask::GetMask({"Terrain"})))
        candidate.y = hit.point.y;
    return candidate;
}

// ---- attack --------------------------------------------------------------------------------------

void EnemyAi::Attack() {
    // Called on each physics step of the Attack state, so isAttack keeps one swing from starting
    // again on the next step.
    if (isAttack || PlayerCtrl::isDie) return;
    StartSequence(AttackTime());
    isAttack = true;
    if (!canFly) {
        if (engine::NavMeshAgent* a = Agent(); a && OnMesh()) {
            a->SetVelocity(glm::vec3(0));
            a->SetStopped(true);
        }
    }
    // The upper bound is excluded, so the draw is 1 or 2 and both clips are equally likely.
    if (CheckClipName("Atk_2"))
        Play(engine::Random::Range(1, 3) == 1 ? "Atk_1" : "Atk_2");
    else
        Play("Atk_1");
}

void EnemyAi::AttackEvent() {
    SetFreeSkill(1);
    PlaySound(atk);
    engine::GameObject* target = attackTarget.get();
    if (!target) return;
    // Distance and facing are tested again at the moment of impact, since the player may have
    // stepped away after the swing began.
    const float d = GetDistanceWithTarget(DisUnit::CM, target, false);
    const float h = playerlink::ModelHeight(target);
    // Half the target's height counts toward the reach: a model 2 units tall can be hit 100
    // centimetres farther off.
    if (d - 50 * h > currentEnemyInfo.atkDis || !CheckTargetIsForword(target->transform().position(), false))
        return;
    const std::string blood = EffectTable::Instance().GetEffect(static_cast<int>(EffectType::Blood));
    if (!blood.empty())
        engine::Prefabs::Instantiate(blood, transform().position() + transform().forward(),
                                     glm::quat(1, 0, 0, 0));
    const float atkValue = currentEnemyInfo.atkValue, def = PlayerTable::Instance().def;
    float damage = atkValue >= def ? atkValue - def : atkValue;
    // An attack of 50 against a defence of 20 leaves 30, which this spreads from 25.5 to 34.5.
    damage *= engine::Random::Range(0.85f, 1.15f);
    playerlink::UpdatePlayerHp(damage);
}

void EnemyAi::AttackOverEvent() {
    if (canFly)
        Play("Fly_01");
    else
        Play(CheckClipName("Idle_02") ? "Idle_02" : "Idle_1");
    if (engine::NavMeshAgent* a = Agent(); a && OnMesh()) a->SetStopped(false);
    // Returning to Chase decides the next move: UpdateChase attacks again if the player is still
    // in reach and otherwise follows.
    SetEnemyState(::AIState::Chase);
}

void EnemyAi::HurtAnimOverEvent() {
    if (engine::Animator* a = Anim())
        a->SetBool("isDizzy", currentEnemyInfo.hp <= currentEnemyInfo.maxHp / 3);
}

// ---- health --------------------------------------------------------------------------------------

void EnemyAi::UpdateEnemyHp(float damage) {
    EnemyInfo& info = currentEnemyInfo;
    if (CheckClipName("Hurt")) Play("Hurt");
    info.hp -= damage;
    // The bar takes the change as a share of full health: 20 of 80 is 0.25, and healing gives a
    // negative share. Without a maximum it gets 1, which avoids dividing by zero.
    if (HeadHPPanel* bar = headHPPanel.get()) bar->ShowEnemyInfo(info.maxHp > 0 ? damage / info.maxHp : 1.0f);
    if (isDying) {
        isDying = false;
        if (engine::BoxCollider* c = AICollider.get()) c->SetEnabled(false);
        return;
    }
    if (info.hp <= 0) {
        // A body that was struck again dies no second time (no second cry, no later revival).
        if (AIState == ::AIState::Die) return;
        // Set before Die so that the next call on this body takes the branch above and goes no
        // further.
        isDying = true;
        SetEnemyState(::AIState::Die);
        return;
    }
    if (damage > 0)
        if (Dissolve* d = dissolve.get()) d->HurtFade();
    if (info.hp <= 0.5f * info.maxHp) {
        isFocusPlayer = true;
        SetFreeSkill(3);
    }
    // The whale, the fox and the hunter keep their attack type at any health, so they never turn
    // to flight here.
    if (!isOrdinary()) return;
    // Both switches can happen in one call: a timid monster struck from 60 to 20 of 100 first
    // turns aggressive and then at once timid again, ending in Escape.
    if (info.enemyAtkType == EnemyAtkType::PassiveAtk) {
        info.enemyAtkType = EnemyAtkType::ActiveAtk;
        SetEnemyState(::AIState::Chase);
    }
    if (info.hp <= 0.25f * info.maxHp && info.enemyAtkType == EnemyAtkType::ActiveAtk) {
        info.enemyAtkType = EnemyAtkType::PassiveAtk;
        SetEnemyState(::AIState::Escape);
    }
}

void EnemyAi::AutoLifeBack() {
    if (currentEnemyInfo.hp >= currentEnemyInfo.maxHp) return;
    Messenger::Broadcast<EnemyInfo, bool>("ShowEnemyInfo", currentEnemyInfo, false);
    InvokeRepeating("AutoReceive", 6, 3);
}

void EnemyAi::AutoReceive() {
    UpdateEnemyHp(-float(currentEnemyInfo.hpReceiveRate));
    if (currentEnemyInfo.hp >= currentEnemyInfo.maxHp) {
        CancelInvoke("AutoReceive");
        // The last tick may overshoot: 90 of 100 with a rate of 15 gives 105, which is cut back to
        // 100.
        currentEnemyInfo.hp = currentEnemyInfo.maxHp;
    }
}

// ---- death and revival ---------------------------------------------------------------------------

void EnemyAi::Die() {
    isFocusPlayer = false;
    PlaySound(die);
    Play("Die");
    if (engine::BoxCollider* t = AITrigger.get()) t->SetEnabled(true);
    if (engine::BoxCollider* c = AICollider.get()) {
        if (engine::BoxCollider* t = AITrigger.get()) c->SetCenter(t->center());
        c->SetEnabled(false);
    }
    // The body is food from the moment it falls, whatever struck the blow.
    gameObject()->SetLayer(engine::Layers::NameToLayer("EnemyDie"));
    if (engine::NavMeshAgent* a = Agent()) {
        if (OnMesh()) a->SetVelocity(glm::vec3(0));
        // Walkers lose their agent now; flyers keep it because their fall works through its base
        // offset.
        if (!canFly && OnMesh()) a->SetEnabled(false);
    }
    // Pending waits and regeneration end with the life. A tick left running would lift the body's
    // health above zero and let it accept living states again.
    StopAllSequences();
    CancelInvoke("AutoReceive");
    // The callback carries this number and acts only if no later death has raised the counter, so
    // an old timer cannot revive a newer body.
    const unsigned death = ++_deaths;
    engine::Ref<EnemyAi> self(this);
    TimeManager::DelayCallBack(
        float(currentEnemyInfo.resetTime),
        [self, death] {
            if (EnemyAi* ai = self.get(); ai && ai->_deaths == death) ai->Revive();
        },
        self);
    if (OutDoor) {
        // The callback copies what it needs and does not use the monster, so the door appears even
        // if the body is gone by then.
        engine::Ref<engine::GameObject> door = OutDoor;
        const glm::vec3 local = transform().localPosition();
        // The fox's door keeps its own place; otherwise the door moves to where the body fell.
        const bool place = enemyType != EnemyType::九尾;
        TimeManager::DelayCallBack(3.0f, [door, local, place] {
            engine::GameObject* d = door.get();
            if (!d) return;
            d->SetActive(true);
            if (place) d->transform().SetLocalPosition({local.x, 0.2f, local.z});
        });
    }
    // Frees the shared flag so that another monster can become the hunter.
    if (isChaseAi) isHavedChaseAi = false;
}

void EnemyAi::Revive() {
    gameObject()->SetActive(true);
    gameObject()->SetLayer(engine::Layers::NameToLayer("Enemy"));
    isDying = false;
    // Die stopped the running sequences, so a swing cut short may have left this set; Attack would
    // then return at once in the new life.
    isAttack = false;
    if (engine::BoxCollider* c = AICollider.get()) {
        // Back where the living body stands (the fall moved it onto the lying body).
        c->SetCenter(_bodyCenter);
        c->SetEnabled(true);
    }
    if (engine::BoxCollider* t = AITrigger.get()) t->SetEnabled(false);
    currentEnemyInfo.hp = currentEnemyInfo.maxHp;
    if (HeadHPPanel* bar = headHPPanel.get()) bar->ShowEnemyInfo(-1);
    transform().SetLocalScale(glm::vec3(scale));
    currentEnemyInfo.enemyAtkType = TmpatkType;
    // Agent and health are both ready before Idle is requested below, so the monster can go
    // straight back on patrol.
    if (engine::NavMeshAgent* a = Agent()) a->SetEnabled(true);
    if (Dissolve* d = dissolve.get()) d->FadeIn();
    if (engine::NavMeshAgent* a = Agent(); a && OnMesh()) a->SetStopped(false);
    if (engine::Animator* a = Anim()) a->SetBool("isDizzy", false);
    SetEnemyState(::AIState::Idle);
}

// ---- the hunter and world events -----------------------------------------------------------------

void EnemyAi::SetFreeChaseAi() {
    // A body is no hunter: it would rise without its revival and lie on the eating layer.
    if (isHavedChaseAi || currentEnemyInfo.hp <= 0) return;
    isChaseAi = true;
    isHavedChaseAi = true;
    EnemyInfo& info = currentEnemyInfo;
    const PlayerTable& table = PlayerTable::Instance();
    info.aiName = "异兽猎手·" + info.aiName;
    info.lv = table.lv + 3;
    if (HeadHPPanel* bar = headHPPanel.get()) bar->InitData(info.lv, info.aiName);
    // Strength follows the player: attack 20 and health 500 give a hunter with 600 health and
    // attack 50.
    info.hp = info.maxHp = table.atkValue * 30;
    info.enemyAtkType = EnemyAtkType::ActiveAtk;
    info.atkValue = table.hp / 10;
    info.resetTime = 99999;
    info.territorialLimits = 600;
    info.walkSpeed = 3;
    info.runSpeed = 4.5f;
    SetEnemyState(::AIState::Chase);
    // The hunter is outside distance culling from now on, so one that was hidden at this moment
    // would not be shown again by FixedUpdate.
    ShowAi(true);
    engine::Prefs().SetInt("HaveCHaseAi", 1);
}

void EnemyAi::OnBossComing() {
    if (isChaseAi) return;
    engine::Ref<EnemyAi> self(this);
    TimeManager::DelayCallBack(
        0.5f,
        [self] {
            EnemyAi* ai = self.get();
            if (!ai) return;
            ai->SetEnemyState(::AIState::Escape);
            ai->currentEnemyInfo.walkSpeed += 6;
            ai->currentEnemyInfo.runSpeed += 6;
            if (engine::Animator* a = ai->Anim()) a->SetSpeed(a->speed() * 2);
            TimeManager::DelayCallBack(
                20.0f,
                [self] {
                    EnemyAi* later = self.get();
                    if (!later) return;
                    // Restores the speeds saved at spawn instead of subtracting 6, so two
                    // overlapping events still end at the normal values.
                    later->currentEnemyInfo.walkSpeed = later->currentWSpeed;
                    later->currentEnemyInfo.runSpeed = later->currentRSpeed;
                    if (engine::Animator* a = later->Anim()) a->SetSpeed(1);
                },
                self);
        },
        self);
}

void EnemyAi::SetFreeSkill(int index) {
    if (enemyType != EnemyType::九尾) return;
    switch (index) {
        case 3:
            if (engine::GameObject* s = 地衍火.get()) s->SetActive(true);
            break;
        case 2:
            if (engine::GameObject* s = 狐火.get()) s->SetActive(true);
            break;
        case 1:
            // Lightning comes on about half of the blows; on the others nothing else changes.
            if (engine::Random::Range(0, 10) < 5) return;
            if (engine::GameObject* s = 闪电.get()) {
                s->SetActive(true);
                // Detached from the monster, so the bolt stays where it is placed and does not
                // follow its movements.
                s->transform().SetParent(nullptr);
                s->transform().SetPosition(PlayerPosition());
            }
            break;
        default:
            break;
    }
    isFocusPlayer = false;
}

void EnemyAi::LateUpdate() {
    if (!isFocusPlayer || enemyType != EnemyType::九尾) return;
    const glm::vec3 dir = PlayerPosition() - transform().position();
    if (glm::dot(dir, dir) < 1e-8f) return;
    transform().SetRotation(
        glm::normalize(glm::slerp(transform().rotation(), LookRotation(dir), 2 * engine::Time::deltaTime())));
}

// ---- distance culling ----------------------------------------------------------------------------

void EnemyAi::ShowAi(bool isShow) {
    _shown = isShow;
    // Renderers already in the wanted state are left alone, since this runs again and again while
    // the distance stays on one side.
    for (const auto& ref : meshRenderers)
        if (engine::ModelRenderer* r = ref.get(); r && r->enabled() != isShow) r->SetEnabled(isShow);
    // Hidden with the monster; shown again only by the beast's sight when it comes within it.
    if (engine::GameObject* panel = hpPanel.get(); panel && !isShow && panel->activeSelf())
        panel->SetActive(false);
    if (engine::Animator* a = Anim(); a && a->enabled() != isShow) a->SetEnabled(isShow);
    // Holds or releases the agent without dropping its path, so a hidden walker can resume where
    // it stopped.
    if (engine::NavMeshAgent* a = Agent(); a && OnMesh()) a->SetStopped(!isShow);
}
