/*
 * Describes the collider as a heightfield, passing the samples on by shared pointer.
 */
#include "platform/physics/TerrainCollider.h"

namespace engine {

void TerrainCollider::SetHeights(std::shared_ptr<const std::vector<float>> heights, int samplesX,
                                 int samplesZ, glm::vec3 size) {
    _heights = std::move(heights);
    _samplesX = samplesX;
    _samplesZ = samplesZ;
    _size = size;
    // Comes last, so nothing it triggers can pair new heights with old sample counts.
    ShapeChanged();
}

ShapeDesc TerrainCollider::LocalShape() const {
    ShapeDesc s;
    s.type = ShapeType::Heightfield;
    s.heights = _heights;
    s.samplesX = _samplesX;
    s.samplesZ = _samplesZ;
    s.terrainSize = _size;
    return s;
}

}  // namespace engine
