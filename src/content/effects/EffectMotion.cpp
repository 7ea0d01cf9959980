/*
 * Ages a shown object frame by frame and derives its turn, scale and opacity from that age; the
 * scale captured at the first enable is put back at each later one.
 */
#include "content/effects/EffectMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

void EffectMotion::OnEnable() {
    _age = 0;
    if (!_hasBase) {
        _baseScale = transform().localScale();
        _euler = transform().localEulerAngles();
        _hasBase = true;
    }
    transform().SetLocalScale(_baseScale);
}

void EffectMotion::Update() {
    const float dt = engine::Time::deltaTime();
    _age += dt;
    if (spin != 0 || tumble != glm::vec3(0)) {
        _euler += tumble * dt + glm::vec3(0, spin * dt, 0);
        transform().SetLocalEulerAngles(_euler);
    }
    float k = 1 + grow * _age;
    if (pulse != 0) k *= 1 + pulse * std::sin(_age * pulseRate);
    if (pulse != 0 || grow != 0) transform().SetLocalScale(_baseScale * k);
    if (life > 0 && _age > life * fadeFrom) {
        // Falls from 1 to 0 over the rest of `life`: with life 2 and fadeFrom 0.6 the fade starts
        // at 1.2 s, and 1.6 s gives 0.5.
        const float left = std::clamp(1 - (_age - life * fadeFrom) / (life * (1 - fadeFrom)), 0.0f, 1.0f);
        for (auto* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
            engine::Material& m = r->material();
            // Kept once per material; scaling the already faded alpha instead would compound the
            // fade each frame.
            if (!m.HasProperty("_BaseAlpha")) m.SetFloat("_BaseAlpha", m.color().a);
            glm::vec4 c = m.color();
            c.a = m.GetFloat("_BaseAlpha") * left;
            m.SetColor(c);
        }
    }
}
