/*
 * Gives derived creatures their shared facing, distance, clip, cooldown and sound operations. The
 * component handles are filled by one lookup and read through accessors that return null once a
 * component is gone. Facing is meant to be asked repeatedly: each call reports the state before
 * its own small turn.
 */
#include "creatures/BaseAi.h"

#include <cmath>

#include "flow/OtherSetting.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/prefs/PrefStore.h"

glm::quat BaseAi::LookRotation(glm::vec3 forward, glm::vec3 up) {
    // Normalising a zero vector would divide by zero and spread NaN into the rotation.
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // With forward parallel to up the cross product vanishes, so z stands in: forward (0, 1, 0)
    // gives r = (-1, 0, 0).
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

void BaseAi::FindAgentAndAnimator() {
    agent = GetComponent<engine::NavMeshAgent>();
    anim = GetComponent<engine::Animator>();
}

engine::NavMeshAgent* BaseAi::Agent() const { return agent.get(); }
engine::Animator* BaseAi::Anim() const { return anim.get(); }

bool BaseAi::CheckTargetIsForword(glm::vec3 target, bool isLookAt) {
    engine::Transform& t = transform();
    const glm::vec3 own = t.position();
    glm::vec3 flat = target - own;
    flat.y = 0;
    // 0.98 is the cosine of about 11.5 degrees. A target straight above or below has no flat
    // direction and does not count as faced.
    if (glm::dot(flat, flat) > 1e-12f && glm::dot(t.forward(), glm::normalize(flat)) > 0.98f) return true;
    if (isLookAt) {
        glm::vec3 dir = target - own;
        dir.y = canFly ? target.y - own.y + 1.2f : target.y - own.y;
        const glm::quat look = LookRotation(dir);
        const glm::quat current = t.localRotation();
        // The tilt about the monster's own x stays as it is; heading and roll follow the look.
        const glm::quat wanted = glm::normalize(glm::quat(look.w, current.x, look.y, look.z));
        // Slerping a tenth of the remaining way per call slows the turn as it nears the target,
        // and ties its speed to how often this is called.
        t.SetLocalRotation(glm::normalize(glm::slerp(current, wanted, 0.1f)));
    }
    return false;
}

// For a target 3 m away along the ground and 4 m up, isFly gives 3 m and otherwise 5 m, or 300 and
// 500 in CM.
float BaseAi::GetDistanceWithTarget(DisUnit disUnit, const engine::GameObject* target, bool isFly) const {
    if (!target) return 0;
    glm::vec3 d = target->transform().position() - const_cast<BaseAi*>(this)->transform().position();
    if (isFly) d.y = 0;
    const float metres = std::sqrt(glm::dot(d, d));
    return disUnit == DisUnit::CM ? metres * 100 : metres;
}

bool BaseAi::CheckClipName(const std::string& clipName) const {
    const engine::Animator* a = Anim();
    return a && a->HasClip(clipName);
}

engine::Sequence BaseAi::AttackTime() {
    co_await engine::WaitForSeconds{2 * atkTime};
    isAttack = false;
}

void BaseAi::PlaySound(const engine::AudioClipPtr& clip) {
    if (!audioSource && gameObject()->activeInHierarchy())
        audioSource = gameObject()->AddComponent<engine::AudioSource>();
    engine::AudioSource* source = audioSource.get();
    if (!clip || !source) return;
    const bool muted = engine::Prefs().GetInt("SoundMute", 0) == 1;
    source->SetVolume(muted ? 0.0f : OtherSetting::Instance().SoundVolume);
    if (!muted) source->PlayOneShot(clip);
}
