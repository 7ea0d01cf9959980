/*
 * Builds the growth effects as prefabs, each an object with one child per particle layer. Ring and
 * Sparks fill in the particle settings, and Effect gives each layer a ParticleLoop that replays it
 * at its own interval. The factories run later than the registration, so they capture the colours
 * by value.
 */
#include "content/player/GrowthEffects.h"

#include "content/player/ParticleLoop.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"

namespace {
engine::ParticleEffect Ring(glm::vec4 from, glm::vec4 to, int count, float radius, float speed) {
    engine::ParticleEffect e;
    e.shape = engine::ParticleShape::Ring;
    e.count = count;
    e.radius = radius;
    e.speed = speed;
    e.lifetime = 0.9f;
    e.size = 0.35f;
    e.endSize = 0.08f;
    e.gravity = 1.5f;
    e.drag = 1;
    e.startColor = from;
    e.endColor = to;
    e.additive = true;
    return e;
}

engine::ParticleEffect Sparks(glm::vec4 from, glm::vec4 to, int count, float speed, float rise) {
    engine::ParticleEffect e;
    e.shape = engine::ParticleShape::Burst;
    e.count = count;
    e.speed = speed;
    e.lifetime = 1.1f;
    e.size = 0.3f;
    e.endSize = 0.04f;
    e.gravity = rise;
    e.drag = 1.5f;
    e.upward = 0.85f;
    e.startColor = from;
    e.endColor = to;
    e.additive = true;
    return e;
}

engine::GameObject* Effect(engine::Transform* parent, const char* name,
                           std::initializer_list<std::pair<engine::ParticleEffect, float>> loops) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    for (const auto& [effect, interval] : loops) {
        // A ParticleLoop holds a single effect and interval, so each layer needs its own child.
        // Its fields are set right after it is added, before its first Update reads them.
        engine::GameObject* part = engine::GameObject::Create("Part", &root->transform());
        auto* loop = part->AddComponent<ParticleLoop>();
        loop->effect = effect;
        loop->interval = interval;
    }
    return root;
}
}  // namespace

void RegisterGrowthEffects() {
    // The Out colours have zero alpha, so particles fade away as they reach their end colour.
    const glm::vec4 gold{1.0f, 0.85f, 0.35f, 1}, goldOut{1.0f, 0.6f, 0.1f, 0};
    const glm::vec4 violet{0.75f, 0.5f, 1.0f, 1}, violetOut{0.4f, 0.2f, 1.0f, 0};
    engine::Prefabs::Register("Effect/LvUp", [=](engine::Transform* parent) {
        return Effect(
            parent, "LvUp",
            {{Ring(gold, goldOut, 40, 0.6f, 3.5f), 0.45f}, {Sparks(gold, goldOut, 18, 3, 4), 0.3f}});
    });
    // Intervals far below the lifetimes keep this one continuous: a ring lasts 0.9 s and restarts
    // every 0.2 s, so four or five overlap.
    engine::Prefabs::Register("Effect/BigUping", [=](engine::Transform* parent) {
        return Effect(
            parent, "BigUping",
            {{Ring(violet, violetOut, 36, 1.4f, -0.6f), 0.2f}, {Sparks(violet, violetOut, 10, 2, 6), 0.12f}});
    });
    // The particles last about a second, so an interval of 5 s reads as a single burst, which
    // repeats if the object is still shown by then.
    engine::Prefabs::Register("Effect/BigUpOver", [=](engine::Transform* parent) {
        return Effect(parent, "BigUpOver",
                      {{Ring(gold, goldOut, 80, 0.5f, 7), 5.0f},
                       {Sparks({1, 1, 0.9f, 1}, goldOut, 60, 7, 3), 5.0f},
                       {Sparks(violet, violetOut, 40, 5, 5), 5.0f}});
    });
}
