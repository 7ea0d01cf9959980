#pragma once
// AreaStrike: what the whale's tornadoes and burst and the fox's area strikes share: a warning area
// whose opacity fades in and out on the ground, then the strike (its object shown, its trigger
// volume on) for a while, hurting the beast when it enters the volume.
//
// Contract
// - SkillArea: the warning object; Skill: the strike's visible object; meshRenderer: the warning's
//   renderer (its own material's alpha is faded); boxCollider: the trigger volume on this object.
// - Init(): strike hidden, warning shown, volume off, warning opacity 0.
// - A collider tagged "Player" entering the volume is hit once per entry: while the beast is
//   invulnerable (PlayerCtrl::isGod) nothing happens at all; otherwise blood at this object's
//   position + its forward + 1 m up and PlayerCtrl::UpdatePlayerHp(Damage()).
// - The cycles are timed sequences of this component: hiding its object stops them.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/time/Sequence.h"

namespace engine {
class BoxCollider;
class Collider;
class MeshRenderer;
}  // namespace engine

class AreaStrike : public engine::Component {
  public:
    engine::Ref<engine::GameObject> SkillArea;
    engine::Ref<engine::GameObject> Skill;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::BoxCollider> boxCollider;

    void Init();
    void OnTriggerEnter(engine::Collider& other) override;

    // The damage of one hit, with its random factor.
    virtual float Damage() const = 0;

  protected:
    void SetWarningAlpha(float alpha);
    float WarningAlpha() const;
    // Fades the warning's opacity to `to` over `seconds` (linear).
    engine::Sequence FadeWarning(float to, float seconds);
    // Warning shown -> strike: warning hidden, strike shown, volume on.
    void Strike();
    void SetVolume(bool on);
};

// The fox's strikes: FoxAtk - the beast's def (the full FoxAtk when def is higher) x [0.85, 1.15].
float FoxStrikeDamage(float foxAtk);
