/*
 * Defines the dust and spark particle settings and registers the "Effect/Blood" and
 * "Effect/HandArea" templates. Both templates start from Effect, which returns a hidden object
 * with its lifetime set; the factory adds the visible part and then shows it.
 */
#include "content/creatures/WorldEffects.h"

#include <memory>

#include "content/creatures/GroundMark.h"
#include "content/effects/EffectEmitter.h"
#include "creatures/EffectCtrl.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/render/Material.h"
#include "platform/render/Projector.h"

using engine::GameObject;

namespace worldeffects {
// size scales speed, particle size and ring radius, but not count, lifetime, gravity or drag. The
// claw's 1.4 gives speed 4.9 and radius 0.7; the egg's 0.12 gives 0.42 and 0.06.
engine::ParticleEffect Dust(float size) {
    engine::ParticleEffect e;
    e.shape = engine::ParticleShape::Ring;
    e.count = 48;
    e.speed = 3.5f * size;
    e.lifetime = 1.1f;
    e.size = 0.55f * size;
    e.endSize = 1.1f * size;
    e.gravity = 0.6f;
    e.drag = 1.8f;
    e.radius = 0.5f * size;
    e.startColor = {0.62f, 0.53f, 0.40f, 0.85f};
    e.endColor = {0.70f, 0.63f, 0.52f, 0};
    return e;
}

engine::ParticleEffect Sparks() {
    engine::ParticleEffect e;
    e.count = 6;
    e.speed = 2.5f;
    e.lifetime = 0.6f;
    e.size = 0.16f;
    e.endSize = 0.02f;
    e.gravity = -3;
    e.upward = 0.8f;
    e.additive = true;
    e.startColor = {1, 0.86f, 0.35f, 1};
    // The alpha of 0 lets the sparks fade out instead of vanishing at full strength.
    e.endColor = {1, 0.45f, 0.1f, 0};
    return e;
}
}  // namespace worldeffects

namespace {
// The caller must activate the result once its own components are on it, or the effect stays
// hidden.
GameObject* Effect(const char* name, float lifeTime, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);  // the flags are set before the effect first shows
    auto* ctrl = go->AddComponent<EffectCtrl>();
    ctrl->lifeTime = lifeTime;
    return go;
}
}  // namespace

void RegisterWorldEffects() {
    engine::Prefabs::Register("Effect/Blood", [](engine::Transform* parent) {
        GameObject* go = Effect("Blood", 1.5f, parent);
        auto* cue = go->AddComponent<EffectEmitter>();
        cue->effect = engine::ParticleEffect::Preset("Blood");
        go->SetActive(true);
        return go;
    });
    engine::Prefabs::Register("Effect/HandArea", [](engine::Transform* parent) {
        GameObject* go = Effect("HandArea", 5.5f, parent);
        auto* projector = go->AddComponent<engine::Projector>();
        projector->material = std::make_shared<engine::Material>("Unlit/Color");
        projector->material->SetColor({0.95f, 0.12f, 0.08f, 0.55f});
        // Only a starting value: GroundMark replaces it at its first LateUpdate with 0.55 times
        // the object's scale.
        projector->orthographicSize = 0.2f;
        go->AddComponent<GroundMark>();
        go->SetActive(true);
        return go;
    });
}
