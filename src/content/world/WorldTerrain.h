#pragma once
// The big world's ground, shaped from the layout: each region's height, relief, slope and colours
// blended by distance from its centre; land where a region or bridge reaches, sea floor elsewhere;
// plateaus behind steep cliffs; causeways and ramps along the bridges.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "content/world/GroundPaint.h"
#include "content/world/WorldLayout.h"
#include "platform/render/Heightfield.h"

namespace engine {
class GameObject;
}

class WorldTerrain {
  public:
    explicit WorldTerrain(const WorldLayout& layout);

    const WorldLayout& layout() const { return _layout; }
    const GroundPaint& paint() const { return _paint; }
    // Metres above zero at (x, z) on the built grid (bilinear between samples).
    float Height(float x, float z) const { return _field.Sample(x, z); }
    glm::vec3 Ground(glm::vec3 p) const { return {p.x, Height(p.x, p.z), p.z}; }
    glm::vec3 Normal(float x, float z) const { return _field.Normal(x, z); }
    // The region whose pull is strongest at (x, z) (its index in the layout), and that pull 0..1.
    int RegionAt(float x, float z, float* strength = nullptr) const;
    bool IsWater(float x, float z) const { return Height(x, z) < _layout.seaLevel; }
    // Whether a beast may stand here: land or shallows no deeper than a beast's knees.
    bool IsWalkable(float x, float z) const { return Height(x, z) > _layout.seaLevel - kWadeDepth; }

    // The terrain object (chunked mesh, one heightfield collider) under `parent`.
    engine::GameObject* Build(engine::GameObject* parent) const;

    static constexpr float kWadeDepth = 1.2f;

  private:
    float Shape(float x, float z) const;  // the analytic height the grid samples

    const WorldLayout& _layout;
    GroundPaint _paint;
    int _samples;
    std::shared_ptr<std::vector<float>> _heights;
    engine::Heightfield _field;
};

// Smooth value noise in [-1, 1], for relief and colour patches (deterministic, no seed).
float WorldNoise(float x, float z);
