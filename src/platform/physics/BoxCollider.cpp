/*
 * Describes a box to the physics code; SetSize stores the value before calling ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
    _size = size;
    ShapeChanged();
}

ShapeDesc BoxCollider::LocalShape() const {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.size = _size;
    return s;
}

}  // namespace engine
