/*
 * Starts a particle effect when its object is shown and keeps the emitter's number, which moves a
 * trail along and stops it on hiding. A negative number means there is no emitter.
 */
#include "content/creatures/ParticleCue.h"

#include "platform/object/GameObject.h"
#include "platform/render/RenderSystem.h"

void ParticleCue::OnEnable() {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return;
    _emitter = render->particles().Play(effect, transform().position(), scale);
}

// Only trails are stopped; a burst is left to finish by itself.
void ParticleCue::OnDisable() {
    if (engine::RenderSystem* render = engine::RenderSystem::Current(); render && _emitter >= 0)
        if (effect.shape == engine::ParticleShape::Trail) render->particles().Stop(_emitter);
    _emitter = -1;
}

void ParticleCue::LateUpdate() {
    if (effect.shape != engine::ParticleShape::Trail || _emitter < 0) return;
    if (engine::RenderSystem* render = engine::RenderSystem::Current())
        render->particles().MoveEmitter(_emitter, transform().position());
}
