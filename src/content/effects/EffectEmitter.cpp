#include "content/effects/EffectEmitter.h"

#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"

// The first burst waits for the first frame: a copy is placed after it is made, and shown again
// wherever it was moved to.
void EffectEmitter::OnEnable() {
    _next = 0;
    _burstDone = false;
}

void EffectEmitter::Update() {
    if (interval <= 0) {
        if (!_burstDone) Emit();
        _burstDone = true;
        return;
    }
    _next -= engine::Time::deltaTime();
    while (_next <= 0) {
        _next += interval;
        Emit();
    }
}

void EffectEmitter::Emit() {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return;
    const glm::vec3 centre = transform().TransformPoint(offset);
    const float s = scale * transform().lossyScale().x;
    for (int i = 0; i < perBurst; ++i) {
        glm::vec3 at = centre;
        if (spread > 0) {
            const glm::vec2 d = engine::Random::insideUnitCircle() * spread * transform().lossyScale().x;
            at += glm::vec3(d.x, 0, d.y);
        }
        render->particles().Play(effect, at, s);
    }
}
