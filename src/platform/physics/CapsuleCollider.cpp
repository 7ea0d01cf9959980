/*
 * Describes a capsule to the physics code through LocalShape. Each setter stores its value before
 * calling ShapeChanged, and the values are passed on as set.
 */
#include "platform/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int direction) {
    _direction = direction;
    ShapeChanged();
}

ShapeDesc CapsuleCollider::LocalShape() const {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = _radius;
    s.height = _height;
    s.direction = _direction;
    return s;
}

}  // namespace engine
