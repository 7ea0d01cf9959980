/*
 * Flies a projectile in a straight line to a marked point, then leaves an effect there and has the
 * marked area deal the damage. ShotBall sets the target and the move flag; FixedUpdate does
 * nothing until then, and clears the flag on landing.
 */
#include "bosses/ThrowProp.h"

#include "platform/object/Prefabs.h"
#include "platform/time/Time.h"
#include "player/SkillIndicator.h"

namespace {
const glm::quat kFlat = engine::EulerToQuat({-90, 0, 0});
}

// At the default speed of 15 this limits the reach to about 75 m.
void ThrowProp::Start() { engine::GameObject::Destroy(gameObject(), 5); }

void ThrowProp::ShotBall(SkillIndicator* skillIndicator) {
    indicator = skillIndicator;
    transform().SetParent(nullptr, true);
    move = true;
    // Copied at launch, so the flight does not follow an indicator that moves later. Without one,
    // the projectile lands where it is on the next step.
    targetPos = skillIndicator ? skillIndicator->transform().position() : transform().position();
}

void ThrowProp::FixedUpdate() {
    if (!move) return;
    const glm::vec3 here = transform().position();
    const glm::vec3 to = targetPos - here;
    const float step = float(speed) * engine::Time::fixedDeltaTime();
    const float left = glm::length(to);
    // The last step assigns targetPos itself, which is why the exact comparison below works. It
    // also avoids dividing by a distance of zero.
    transform().SetPosition(left <= step ? targetPos : here + to / left * step);
    if (transform().position() != targetPos) return;
    switch (skillType) {
        case SkillType::Stone:
            engine::Prefabs::Instantiate("Effect/Smoke", targetPos + glm::vec3(0, 1, 0),
                                         glm::quat(1, 0, 0, 0));
            break;
        case SkillType::Poisonous:
            engine::Prefabs::Instantiate("Effect/PoisonousFog", targetPos, kFlat);
            break;
        case SkillType::Fire:
            engine::Prefabs::Instantiate("Effect/FireExplosionDirectionalHR", targetPos, kFlat);
            GroundFire();
            break;
    }
    move = false;
    if (auto* area = indicator.get()) area->CheckDamage(0);
    // Spent: what it leaves behind carries on.
    gameObject()->SetActive(false);
}

void ThrowProp::GroundFire() { engine::Prefabs::Instantiate("Effect/FireFieldHR", targetPos, kFlat); }
