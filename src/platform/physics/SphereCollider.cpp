/*
 * Describes the collider as a sphere; fields other than type and radius keep their defaults.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ShapeDesc SphereCollider::LocalShape() const {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = _radius;
    return s;
}

}  // namespace engine
