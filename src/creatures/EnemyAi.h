#pragma once
// EnemyAi: the behaviour of a wild monster (and of the whale and the fox, enemy types 3 and 4, which
// rule their arenas but live as monsters). A state machine over AIState, run every physics step:
// idle and patrol around home, notice the beast within `safeDistance`, then chase (ActiveAtk) or
// flee (PassiveAtk), attack when close and facing, give up at the edge of the territory, regenerate,
// die into an edible body, and come back to life at home after `resetTime` seconds.
//
// Contract
// - Made by a region spawner (EnemyBorn), which calls InitData(pos) right after creating the copy;
//   a monster placed by content calls InitData itself (pos zero keeps it where it stands).
// - `currentEnemyInfo` is this monster's own copy of its enemy record; everything here changes the
//   copy only. The size factor's bonus stays across revivals; the hunter's changes stay for good.
// - Health changes only through UpdateEnemyHp(damage) (negative heals). At 0 or below the monster dies
//   once: state Die, body collider off, the body trigger `AITrigger` on, layer "EnemyDie" (so the
//   body is edible whoever dealt the blow). Further calls on the body only clear `isDying` and keep
//   the body collider off. Revival (after `resetTime` s, also when the body was eaten and hidden):
//   shown, layer "Enemy", full health, the spawn-time attack type, state Idle.
// - Every state change goes through SetEnemyState; while health is 0 or below only Die is honoured.
// - Distance culling: on physics steps of frames that are multiples of 20, an ordinary monster
//   (not the hunter, not dying, not type 3 or 4) farther than 40 from the beast is hidden with
//   ShowAi(false) (renderers, head bar, animation off, agent held) and shown again when nearer (the
//   head bar then waits for the beast's sight); its state logic keeps running either way.
// - The hunter: SetFreeChaseAi() turns this monster into it unless one lives (isHavedChaseAi, one
//   flag for all monsters; every monster clears it when it first runs, so a new hunter may follow).
// - Events: subscribes to "BossComing" when it first runs (it then flees for 20 s at +6 speed);
//   publishes "ShowEnemyInfo" (record copy, false) when it starts regenerating.
// - Animation events it answers (by name): "AttackEvent" (impact), "AttackOverEvent" (end of an
//   attack clip), "HurtAnimOverEvent" (end of "Hurt": sets "isDizzy" when at a third of health or
//   less). Its repeating "AutoReceive" is the regeneration tick.
// - Units: world units and seconds; `atkDis` is in centimetres, as in the record.
#include <glm/glm.hpp>
#include <vector>

#include "creatures/BaseAi.h"
#include "progression/ContentEnums.h"
#include "progression/EnemyInfo.h"

namespace engine {
class BoxCollider;
class GameObject;
class ModelRenderer;
class Transform;
}  // namespace engine
class Dissolve;
class HeadHPPanel;

class EnemyAi : public BaseAi {
  public:
    EnemyType enemyType = EnemyType::鸡;
    glm::vec3 point{0};
    glm::vec3 startPoint{0};
    EnemyInfo currentEnemyInfo;
    bool isWalking = false;
    bool isEscapeBack = false;
    bool isCanTrun = false;
    bool isChaseOver = false;
    bool isDying = false;
    engine::Ref<engine::BoxCollider> AICollider;
    engine::Ref<engine::BoxCollider> AITrigger;
    ::AIState AIState = ::AIState::Idle;
    engine::Ref<engine::GameObject> attackTarget;
    engine::Ref<engine::GameObject> hpPanel;
    engine::Ref<HeadHPPanel> headHPPanel;
    float scale = 1;
    engine::Ref<Dissolve> dissolve;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> OutLineNode;
    std::vector<engine::Ref<engine::ModelRenderer>> meshRenderers;
    engine::Ref<engine::GameObject> OutDoor;
    EnemyAtkType TmpatkType = EnemyAtkType::DoNo;
    bool isChaseAi = false;
    static inline bool isHavedChaseAi = false;
    std::vector<float> scales{1.0f, 1.5f, 1.75f};
    float currentWSpeed = 0, currentRSpeed = 0;
    engine::Ref<engine::GameObject> 闪电, 狐火, 地衍火;
    bool isFocusPlayer = false;

    // Distance to the beast beyond which an ordinary monster is hidden.
    static constexpr float kCullDistance = 40;

    EnemyAi();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void InitData(glm::vec3 pos);
    void UpdateEnemyHp(float damage);
    void SetFreeChaseAi();
    void SetEnemyState(::AIState state);
    void ShowAi(bool isShow);

    virtual void UpdateStateInfo();
    virtual void Die();

    void AttackEvent();
    void AttackOverEvent();
    void HurtAnimOverEvent();
    void AutoReceive();

    // Whether the monster is drawn (distance culling); its logic runs either way.
    bool isShown() const { return _shown; }
    // An ordinary monster: neither the whale, the fox nor the hunter.
    bool isOrdinary() const;

  private:
    void EnterState(::AIState state);
    void Attack();
    bool IsChaseOver() const;
    glm::vec3 GetRandomPos() const;
    void AutoLifeBack();
    void Revive();
    void OnBossComing();
    void SetFreeSkill(int index);
    void PlayRunClip();
    void PlayIdleClip();
    void Play(const char* state);
    bool OnMesh() const;
    void Destination(glm::vec3 target);
    void SetAgentSpeed(float speed);
    void StopDead();
    glm::vec3 PlayerPosition() const;

    engine::Sequence ReadyToChaseSequence();
    engine::Sequence TurnToPlayer();
    engine::Sequence ReadyToEscapeSequence();
    engine::Sequence ChaseOverSequence();
    engine::Sequence EscapeOverSequence();

    void UpdatePatrol();
    void UpdateChase();
    void UpdateEscape();

    bool _shown = true;
    bool _hasDestination = false;
    glm::vec3 _destination{0};
    glm::vec3 _bodyCenter{0};
    unsigned _deaths = 0;  // a revival belongs to the death that scheduled it
};
