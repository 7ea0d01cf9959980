#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// Ground from a grid of heights: samplesX by samplesZ samples, row-major (heights[z * samplesX + x]),
// in metres above the object's position, spanning size.x by size.z metres from the object's position
// towards +x and +z (size.y is unused). The samples are shared, not copied. Rotation and scale of the
// object are ignored. The collider enters the world once it has heights.
class TerrainCollider : public Collider {
  public:
    void SetHeights(std::shared_ptr<const std::vector<float>> heights, int samplesX, int samplesZ,
                    glm::vec3 size);
    const std::shared_ptr<const std::vector<float>>& heights() const { return _heights; }
    int samplesX() const { return _samplesX; }
    int samplesZ() const { return _samplesZ; }
    glm::vec3 size() const { return _size; }

  protected:
    ShapeDesc LocalShape() const override;
    bool HasShape() const override { return _heights != nullptr; }

  private:
    std::shared_ptr<const std::vector<float>> _heights;
    int _samplesX = 0, _samplesZ = 0;
    glm::vec3 _size{0.0f};
};

}  // namespace engine
