#pragma once
// BossAI: the arena boss behaviour of the scorpion (巨蝎, type 0), the ape (血猿, 1) and the flying
// dragon (火龙, 2). A state machine over AIState with a fight clock: it waits until the beast comes
// within 20 m, roars (ape), takes off (dragon) or starts to circle (scorpion), chases and strikes,
// circles the beast and throws its projectile at a marked ground area, is stunned after a burst of
// hits, turns to its skill pattern at half and at a quarter of its health, dies, opens the arena's
// exit portal 3 s later and stands up again resetTime seconds later unless its body was eaten.
//
// Contract
// - Authored fields (enemyType, AtkPos, shotPoint, smokePoint, OutDoor, hpPanel, AICollider,
//   dissolve, the clips of BaseAi, canFly) are set before the object is first shown; creation
//   (Awake) takes the agent, animator and head bar, hides OutDoor and runs InitData.
// - Health changes only through UpdateEnemyHp (negative heals). Callers skip a boss at 0 health or
//   less and move one that reached it to the layer "EnemyDie".
// - SetBossState(state) records lastState and runs the state's entry action; it is carried out in
//   any state, also after death (with the agent off, navigation requests do nothing).
// - Fight clock: each running clock adds 1 to fightTime every second; InitData starts one and every
//   first notice of the beast another (so 2 per second once noticed). Hiding the boss stops them.
// - Distances: metres, except the record's atkDis and the reach tests, in centimetres. Angles degrees.
// - Animation events (named operations): AttackEvent, AttackOverEvent, HurtAnimOverEvent, Rise,
//   Land, LandOver, Bellow, ShotBall, ThrowProp; EnterDizzyState may be called by content.
// - Two choices of this game: when a circle of move points is complete a new circle starts at once
//   (a boss never heads for the world origin), and a revived boss has isAttack released (so a flying
//   boss climbs on take-off again) and its death pose cleared ("isDying" false).
#include <glm/glm.hpp>

#include "creatures/BaseAi.h"
#include "platform/object/GameObject.h"
#include "platform/time/Sequence.h"
#include "progression/ContentEnums.h"
#include "progression/EnemyInfo.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine
class Dissolve;
class HeadHPPanel;
class SkillIndicator;

class BossAI : public BaseAi {
  public:
    EnemyType enemyType = EnemyType::巨蝎;
    AIState bossState = AIState::Idle;
    AIState lastState = AIState::Idle;
    bool isFirst = true;
    bool isFocusPlayer = false;
    engine::Ref<SkillIndicator> skillIndicator;
    float fightTime = 0;
    float randomMoveTime = 0;
    float recordTime = 0;
    float startDizzyTime = -20;
    int normalAtkCount = 0;
    float atkCount = 0;
    float lastAtkTime = 0;
    bool isSkillTime = false;
    int bossStep = 1;
    engine::Ref<engine::GameObject> throwProp;
    engine::Ref<engine::GameObject> shotPoint;
    int theNum = -1;
    engine::Ref<engine::GameObject> chaseTarget;
    int skillCount = 0;
    float ang = 0, startAng = 0;
    engine::Ref<engine::GameObject> smokePoint;
    bool isBellow = false;
    engine::Ref<engine::BoxCollider> AICollider;
    engine::Ref<Dissolve> dissolve;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> hpPanel;
    engine::Ref<HeadHPPanel> headHPPanel;
    bool isDying = false;
    EnemyInfo currentEnemyInfo;
    engine::Ref<engine::GameObject> OutLineNode;
    engine::Ref<engine::GameObject> AtkPos;
    engine::Ref<engine::GameObject> OutDoor;
    glm::vec3 scale{1};
    float AtkRadius = 3;

    BossAI() { atkTime = 0; }
    void Awake() override;
    void FixedUpdate() override;

    void InitData();
    void SetBossState(AIState state);
    void UpdateEnemyHp(float damage);
    void EnterDizzyState();

    // Animation events.
    void AttackEvent();
    void AttackOverEvent();
    void HurtAnimOverEvent();
    void Rise();
    void Land();
    void LandOver();
    void Bellow();
    void ShotBall();
    void ThrowProp();

    glm::vec3 GetRandomMovePoint(glm::vec3 center, float radius);
    glm::vec3 GetFlyPoint();
    AIState GetRandomBossState();
    void CheckDizzyState();

    // The per-boss size of the skill area (5, 5, 10).
    float SkillAreaSize() const;

  private:
    void UpdateStateInfo();
    void Attack();
    void Die();
    void Revive();
    void StopNavigation();
    void ResumeNavigation();
    void SetAnimBool(const char* name, bool value);
    float FlatDistanceTo(const engine::GameObject* target) const;
    float PlayerReachSize() const;
    engine::Sequence FightClock();

    engine::Ref<engine::GameObject> _dizzyEffect;
};
