/*
 * Fills in preset ParticleEffect values for flames, dust and motes, and attaches an EffectEmitter
 * that plays such an effect. The presets touch no object; only Emit does. Each call to Emit adds
 * another emitter, so one object can play several effects at once.
 */
#include "content/effects/EffectParticles.h"

#include "content/effects/EffectEmitter.h"
#include "platform/object/GameObject.h"

namespace fx {

engine::ParticleEffect Flames(float size, int count, glm::vec4 from, glm::vec4 to) {
    engine::ParticleEffect e;
    e.count = count;
    e.speed = 1.2f;
    e.lifetime = 0.9f;
    e.size = size;
    e.endSize = size * 0.3f;
    e.gravity = 3.5f;
    e.drag = 1.0f;
    e.upward = 0.9f;
    e.additive = true;
    e.startColor = from;
    e.endColor = to;
    return e;
}

engine::ParticleEffect Dust(glm::vec4 color, float size) {
    engine::ParticleEffect e;
    e.count = 14;
    e.speed = 2.5f;
    e.lifetime = 1.4f;
    e.size = size;
    e.endSize = size * 2.2f;
    e.gravity = 0.6f;
    e.drag = 2.5f;
    e.upward = 0.35f;
    e.startColor = color;
    // Ends fully transparent whatever alpha `color` has, and a tenth brighter: a red of 0.5 ends
    // at 0.55.
    e.endColor = glm::vec4(glm::vec3(color) * 1.1f, 0);
    return e;
}

engine::ParticleEffect Motes(glm::vec4 from, glm::vec4 to, float size, float lifetime, float rise) {
    engine::ParticleEffect e;
    e.count = 3;
    e.speed = 1;
    // Positive gravity lifts here, so a larger `rise` carries the specks up faster.
    e.gravity = rise;
    e.drag = 0.5f;
    e.upward = 1;
    e.lifetime = lifetime;
    e.size = size;
    e.endSize = 0.05f;
    e.additive = true;
    e.startColor = from;
    e.endColor = to;
    return e;
}

EffectEmitter* Emit(engine::GameObject& go, const engine::ParticleEffect& e, float interval, float spread,
                    int perBurst) {
    auto* em = go.AddComponent<EffectEmitter>();
    em->effect = e;
    em->interval = interval;
    em->spread = spread;
    em->perBurst = perBurst;
    return em;
}

}  // namespace fx
