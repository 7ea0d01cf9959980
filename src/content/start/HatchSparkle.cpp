/*
 * Turns and pulses the first child as a ring, and plays a burst whenever the countdown `_next`
 * runs out. OnEnable zeroes it, so the first burst comes at once.
 */
#include "content/start/HatchSparkle.h"

#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"

void HatchSparkle::OnEnable() {
    _next = 0;
    _time = 0;
}

void HatchSparkle::Update() {
    const float dt = engine::Time::deltaTime();
    _time += dt;
    if (transform().childCount() > 0) {
        engine::Transform* ring = transform().GetChild(0);
        ring->SetLocalEulerAngles({0, _time * 60.0f, 0});
        const float pulse = 1.0f + 0.08f * std::sin(_time * 6.0f);
        ring->SetLocalScale(glm::vec3(pulse, 1, pulse));
    }
    _next -= dt;
    if (_next > 0) return;
    // Set afresh, not added to, so a long frame gives one burst, not several.
    _next = interval;
    const float a = _time * 2.3f;
    const glm::vec3 at = transform().position() + glm::vec3(0.25f * std::cos(a), 0.4f, 0.25f * std::sin(a));
    engine::RenderSystem::PlayEffect("Hatching", at, scale);
}
