#include "content/world/WorldTerrain.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {
float Hash(int x, int z) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h ^ (h >> 16)) / 4294967295.0f * 2.0f - 1.0f;
}

float Value(float x, float z) {
    const int ix = int(std::floor(x)), iz = int(std::floor(z));
    const float fx = x - float(ix), fz = z - float(iz);
    const float ux = fx * fx * (3 - 2 * fx), uz = fz * fz * (3 - 2 * fz);
    const float a = Hash(ix, iz), b = Hash(ix + 1, iz), c = Hash(ix, iz + 1), d = Hash(ix + 1, iz + 1);
    return glm::mix(glm::mix(a, b, ux), glm::mix(c, d, ux), uz);
}

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

glm::vec2 XZ(glm::vec3 p) { return {p.x, p.z}; }

// Distance from p to the segment ab, and how far along it (0..1) the nearest point lies.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float* along) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-4f, glm::dot(ab, ab)), 0.0f, 1.0f);
    if (along) *along = t;
    return glm::length(p - (a + t * ab));
}
}  // namespace

float WorldNoise(float x, float z) {
    return 0.55f * Value(x * 0.011f, z * 0.011f) + 0.3f * Value(x * 0.031f + 17, z * 0.031f - 5) +
           0.15f * Value(x * 0.083f - 41, z * 0.083f + 23);
}

WorldTerrain::WorldTerrain(const WorldLayout& layout)
    : _layout(layout),
      _paint(layout),
      _samples(int(layout.size / layout.cell) + 1),
      _heights(std::make_shared<std::vector<float>>(std::size_t(_samples) * _samples)),
      _field(_samples, _samples, layout.cell) {
    for (int j = 0; j < _samples; ++j)
        for (int i = 0; i < _samples; ++i) {
            const float h = Shape(float(i) * layout.cell, float(j) * layout.cell);
            (*_heights)[std::size_t(j) * _samples + i] = h;
            _field.At(i, j) = h;
        }
}

int WorldTerrain::RegionAt(float x, float z, float* strength) const {
    int best = 0;
    float bestPull = -1;
    for (std::size_t i = 0; i < _layout.regions.size(); ++i) {
        const RegionLayout& g = _layout.regions[i];
        const float pull = 1.0f - glm::length(glm::vec2(x, z) - XZ(g.centre)) / g.radius;
        if (pull > bestPull) bestPull = pull, best = int(i);
    }
    if (strength) *strength = std::clamp(bestPull, 0.0f, 1.0f);
    return best;
}

float WorldTerrain::Shape(float x, float z) const {
    const glm::vec2 p{x, z};
    // The noises are the same for every region: drawn once per point.
    const float noise = WorldNoise(x, z), fine = WorldNoise(x * 2, z * 2);
    const float coastNoise = WorldNoise(x * 1.7f, z * 1.7f);
    float weightSum = 0, height = 0, land = 0;
    for (const RegionLayout& g : _layout.regions) {
        const glm::vec2 off = p - XZ(g.centre);
        const float d = glm::length(off) / g.radius;
        const float w = std::exp(-d * d * 2.2f) + 1e-6f;
        float h = g.height + g.relief * noise + glm::dot(glm::vec2(g.slope.x, g.slope.z), off);
        if (g.plateau) {
            // Flat-topped, then a cliff that drops to the lowland around it.
            const float top = Smooth(1.0f, 0.78f, d);
            h = glm::mix(6.0f + noise * 2, g.height + g.relief * fine, top);
        }
        height += w * h;
        weightSum += w;
        // The coast wanders a little so it never reads as a circle.
        land = std::max(land, 1.0f - d / (1.42f + 0.18f * coastNoise));
    }
    height /= weightSum;
    // A plateau region keeps its cliffs sharp: its own shape wins near it.
    for (const RegionLayout& g : _layout.regions) {
        if (!g.plateau) continue;
        const float d = glm::length(p - XZ(g.centre)) / g.radius;
        const float top = Smooth(1.0f, 0.80f, d);
        height = glm::mix(height, g.height + g.relief * fine, top);
    }
    for (const BridgeLayout& b : _layout.bridges) {
        float t = 0;
        const float d = SegmentDistance(p, XZ(b.from), XZ(b.to), &t);
        const float reach = Smooth(b.width, b.width * 0.5f, d);
        if (b.ramp) {
            // A slope that joins the grounds at both ends (their shapes without the ramp).
            const float h0 = b.from.y, h1 = b.to.y;
            height =
                glm::mix(height, glm::mix(h0, h1, Smooth(0, 1, t)) + 0.3f * WorldNoise(x * 3, z * 3), reach);
        } else {
            land = std::max(land, reach * 0.5f);
            height = glm::mix(height, std::max(height, _layout.seaLevel + b.height), reach);
        }
    }
    // Land fades into the sea floor beyond the coast.
    const float coast = Smooth(0.0f, 0.28f, land);
    const float h = glm::mix(_layout.seaFloor, height, coast);
    // The rim of the map is open sea whatever lies near it.
    const float edge = std::min({x, z, _layout.size - x, _layout.size - z});
    return glm::mix(_layout.seaFloor, h, Smooth(8.0f, 60.0f, edge));
}

engine::GameObject* WorldTerrain::Build(engine::GameObject* parent) const {
    engine::GameObject* terrain =
        engine::GameObject::Create("Terrain", parent ? &parent->transform() : nullptr);
    terrain->SetLayer(engine::Layers::NameToLayer("Terrain"));
    const auto material = std::make_shared<engine::Material>("Standard");
    // Drawn in blocks so the ones out of view are culled; the collider stays whole on the parent.
    // Blocks of 16 cells (64 m), the low level's draw distance: bigger ones would send software GL the
    // triangles behind the camera and beyond the fog with each one in view (at 128 m, a sixth of the
    // frame's triangles in the busiest place), smaller ones only add draws.
    const auto chunks = _field.BuildChunkMeshes(
        16, [this](float, float slope, glm::vec3 p) { return _paint.Colour(slope, p); });
    for (const auto& chunk : chunks) {
        engine::GameObject* piece = engine::GameObject::Create("TerrainChunk", &terrain->transform());
        piece->SetLayer(terrain->layer());
        piece->AddComponent<engine::MeshFilter>(chunk);
        piece->AddComponent<engine::MeshRenderer>(material);
    }
    const float span = float(_samples - 1) * _layout.cell;
    terrain->AddComponent<engine::TerrainCollider>()->SetHeights(_heights, _samples, _samples,
                                                                 glm::vec3(span, 0, span));
    return terrain;
}
