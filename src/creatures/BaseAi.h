#pragma once
// BaseAi: what a wild monster (EnemyAi) and an arena boss (BossAI) share: the navigation agent, the
// animation controller, the voice (attack, hurt, death, skill and roar clips) and the small operations
// for facing, distance, clip lookup, the attack cooldown and sound.
//
// Contract
// - `agent` and `anim` are found on the object when a derived class calls FindAgentAndAnimator()
//   (creation); either may be absent and every use skips it then.
// - Distances are world units (metres); DisUnit::CM multiplies them by 100, as the enemy records
//   give attack reaches in centimetres.
// - The sound player is created on first use, only while the object is active. Volume is
//   OtherSetting.SoundVolume unless the preference "SoundMute" (default 0) is 1, which silences it.
// - Rotations are local rotations (monsters hang under their spawner, bosses under their arena).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/time/Sequence.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class NavMeshAgent;
}  // namespace engine

enum class DisUnit : int {
    CM = 0,
    M = 1,
};

class BaseAi : public engine::Component {
  public:
    float atkTime = 1;    // after an attack starts, the next waits 2 x atkTime seconds
    bool canFly = false;  // flies on "Fly_01" at a height above the mesh (the agent's base offset)
    bool isAttack = false;

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> audioSource;  // the sound player, made by PlaySound
    engine::AudioClipPtr atk, hurt, die, skill, bellow;

    // Whether the monster faces `target` (forward within the 0.98 cone of the flat direction to it).
    // When it does not and isLookAt is set, it turns a tenth of the way towards it first.
    bool CheckTargetIsForword(glm::vec3 target, bool isLookAt);
    // Horizontal distance when isFly, straight-line otherwise; 0 without a target.
    float GetDistanceWithTarget(DisUnit disUnit, const engine::GameObject* target, bool isFly) const;
    bool CheckClipName(const std::string& clipName) const;
    // Waits 2 x atkTime seconds, then clears isAttack.
    engine::Sequence AttackTime();
    void PlaySound(const engine::AudioClipPtr& clip);

    // The rotation whose forward (+z) is `forward`, with `up` kept up as far as it can be; identity
    // for a zero direction.
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

  protected:
    void FindAgentAndAnimator();
    engine::NavMeshAgent* Agent() const;
    engine::Animator* Anim() const;
};
