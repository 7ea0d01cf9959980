#pragma once
// SkillIndicator: the ground marker of a boss's skill ("Effect/SkillArea", one per boss). The boss
// shows it under the player; it fades in over 3 s; when the boss's projectile lands on it,
// CheckDamage hurts every collider of the player inside it and tells the boss what to do next.
//
// Contract
// - The first child carries the marker's mesh (its half width is oriRadius), its material and the
//   projector that paints the circle on the ground. The hit radius is oriRadius x the shown size,
//   the projector's size the shown size x 0.6 (so a 1.2 m mesh paints exactly the circle that hits).
// - Each time it is shown it turns its up direction to the ground's normal below it (ray 2 m down on
//   "Terrain").
// - GetSkillPos(): the ground under nearObj (ray 10 m down on "Terrain", counted from the beast's
//   feet) raised by 0.2; where no ground is found there, the beast's own position.
// - ShowSkillArea(pos, dis, time, boss): shows the marker at pos, `dis` times its own size (time is
//   not used), and restarts the fade: alpha 0.1, then +0.02 every 0.1 s, readyTime times.
// - CheckDamage(value): hides the marker; each collider on "Player" within radius takes the boss
//   record's atkValue x 1.5 x a fresh factor in [0.85, 1.15] (defence does not reduce it). Then by
//   the boss: scorpion (0) hit: the beast slows to a quarter of its speed (given back 3 s later by
//   ResurmSpeed), the boss's circle restarts (ang 0) and it chases; scorpion missed: Move; dragon
//   (2): FlyIdle; ape (1): Chase. `value` is not used.
#include <memory>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/time/Sequence.h"

namespace engine {
class Material;
class Projector;
}  // namespace engine
class BossAI;

class SkillIndicator : public engine::Component {
  public:
    float readyTime = 30;  // fade steps of 0.1 s
    float oriRadius = 0.6f;
    float radius = 10;
    float oriSpeed = 0;
    std::shared_ptr<engine::Material> material;
    engine::Ref<engine::Projector> projector;
    engine::Ref<BossAI> targetAI;
    engine::Ref<engine::GameObject> nearObj;

    void Start() override;
    void OnEnable() override;

    glm::vec3 GetSkillPos();
    void ShowSkillArea(glm::vec3 pos, float dis, float time, BossAI* bossAI);
    void CheckDamage(int value);
    void ResurmSpeed();

  private:
    void TakeParts();
    void AlignToGround();
    engine::Sequence Fade();
    bool _hasParts = false;
};
