/*
 * Moves one shard by its velocity, gravity and spin, until it destroys its own object.
 */
#include "content/start/ShellShard.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

void ShellShard::Update() {
    const float dt = engine::Time::deltaTime();
    // The starting scale is read once, before the shrinking below overwrites it.
    if (_scale < 0) _scale = transform().localScale().x;
    _age += dt;
    engine::Transform& t = transform();
    glm::vec3 p = t.position() + velocity * dt;
    velocity.y -= 9.0f * dt;
    if (p.y < floor) {
        p.y = floor;
        velocity *= glm::vec3(0.4f, -0.25f, 0.4f);
        spin *= 0.5f;
    }
    t.SetPosition(p);
    t.SetLocalEulerAngles(t.localEulerAngles() + spin * dt);
    // Full size until the last 0.4 seconds: with life 1.1, shrinking starts at 0.7.
    const float left = std::clamp((life - _age) / 0.4f, 0.0f, 1.0f);
    t.SetLocalScale(glm::vec3(_scale * left));
    if (_age >= life) engine::GameObject::Destroy(gameObject());
}
