#pragma once
// ThrowProp: a boss's projectile (the scorpion's venom, the ape's boulder, the dragon's fireball).
// Made as a child of the boss's shot point; ShotBall launches it straight at the boss's marked area.
//
// Contract
// - It destroys itself 5 s after its first frame, landed or not; one that has not landed by then
//   never resolves its area.
// - ShotBall(indicator): detaches it (keeping where it is in the world) and flies it at `speed` m/s
//   towards the indicator's position, without overshooting (each physics step).
// - Landing, by skillType: Stone leaves "Effect/Smoke" 1 m above the point; Poisonous
//   "Effect/PoisonousFog" laid flat (-90, 0, 0); Fire "Effect/FireExplosionDirectionalHR" and the
//   burning ground "Effect/FireFieldHR" (GroundFire), both laid flat. Then the area resolves
//   (SkillIndicator::CheckDamage), which hurts the beast inside it and sets the boss's next state.
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class SkillIndicator;

enum class SkillType : int { Fire = 0, Poisonous = 1, Stone = 2 };

class ThrowProp : public engine::Component {
  public:
    int speed = 15;
    SkillType skillType = SkillType::Stone;
    bool move = false;
    glm::vec3 targetPos{0};
    engine::Ref<SkillIndicator> indicator;

    void Start() override;
    void FixedUpdate() override;

    void ShotBall(SkillIndicator* skillIndicator);
    void GroundFire();
};
