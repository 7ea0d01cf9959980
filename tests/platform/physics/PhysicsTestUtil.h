#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics_test {

// The layers these tests use, named as a game names its own at set-up. Named before any test (and any
// constant of a test file that includes this) reads them.
inline const bool kLayersNamed = [] {
    const char* names[] = {"Enemy", "EnemyDie", "Egg", "EggDie", "Item", "Player", "Terrain"};
    int index = 8;
    for (const char* name : names) engine::Layers::Define(index++, name);
    return true;
}();

inline engine::ColliderDesc Box(glm::vec3 pos, glm::vec3 size, int layer = 0, bool trigger = false) {
    engine::ColliderDesc d;
    d.shape.type = engine::ShapeType::Box;
    d.shape.size = size;
    d.position = pos;
    d.layer = layer;
    d.isTrigger = trigger;
    return d;
}

inline engine::ColliderDesc Sphere(glm::vec3 pos, float radius, int layer = 0, bool trigger = false) {
    engine::ColliderDesc d;
    d.shape.type = engine::ShapeType::Sphere;
    d.shape.radius = radius;
    d.position = pos;
    d.layer = layer;
    d.isTrigger = trigger;
    return d;
}

// A flat or sloped heightfield of n x n samples spanning `size` metres from `origin`;
// height(x, z) = base + slope * x.
inline engine::ColliderDesc Terrain(glm::vec3 origin, float size, int n, float base, float slope = 0.0f,
                                    int layer = 14) {
    auto h = std::make_shared<std::vector<float>>(std::size_t(n) * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) (*h)[std::size_t(z) * n + x] = base + slope * (size * x / float(n - 1));
    engine::ColliderDesc d;
    d.shape.type = engine::ShapeType::Heightfield;
    d.shape.heights = h;
    d.shape.samplesX = n;
    d.shape.samplesZ = n;
    d.shape.terrainSize = {size, 0.0f, size};
    d.position = origin;
    d.layer = layer;
    return d;
}

}  // namespace physics_test
