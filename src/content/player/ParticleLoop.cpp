/*
 * Counts down to the next start of the effect; enabling clears the count, so the first Update
 * after it plays at once.
 */
#include "content/player/ParticleLoop.h"

#include "platform/object/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"

void ParticleLoop::OnEnable() { _next = 0; }

void ParticleLoop::Update() {
    _next -= engine::Time::deltaTime();
    if (_next > 0) return;
    _next = interval;
    if (auto* render = engine::RenderSystem::Current())
        render->particles().Play(effect, transform().position() + offset, scale);
}
