#pragma once
// Small scenes for the navigation tests: flat ground with optional walls, and a hilly heightfield.
#include <cmath>
#include <glm/glm.hpp>

#include "platform/nav/NavGeometry.h"

namespace navtest {

// The distance between two points seen from above.
inline float Flat2D(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// A flat square of ground from (x0, z0) to (x0 + size, z0 + size) at height y.
inline engine::NavTerrain FlatGround(float x0, float z0, float size, float y = 0.0f, float cell = 2.0f) {
    engine::NavTerrain t;
    t.origin = {x0, y, z0};
    t.cellSize = cell;
    t.width = t.depth = static_cast<int>(size / cell) + 1;
    t.heights.assign(static_cast<size_t>(t.width) * t.depth, 0.0f);
    return t;
}

// Rolling hills: gentle enough to walk everywhere.
inline engine::NavTerrain Hills(float size, float cell, float amplitude) {
    engine::NavTerrain t;
    t.cellSize = cell;
    t.width = t.depth = static_cast<int>(size / cell) + 1;
    t.heights.resize(static_cast<size_t>(t.width) * t.depth);
    for (int z = 0; z < t.depth; ++z)
        for (int x = 0; x < t.width; ++x)
            t.heights[static_cast<size_t>(z) * t.width + x] =
                amplitude * (std::sin(x * cell * 0.05f) + std::cos(z * cell * 0.043f));
    return t;
}

// Settings that bake a small test scene quickly.
inline engine::NavBuildSettings FastSettings() {
    engine::NavBuildSettings s;
    s.cellSize = 0.3f;
    s.cellHeight = 0.1f;
    s.tileSize = 32.0f;
    return s;
}

}  // namespace navtest
