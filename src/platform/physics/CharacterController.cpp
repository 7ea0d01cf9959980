/*
 * Moves an upright capsule through the physics world and copies the result to the object's
 * transform. Move needs its order: pose in, mover run, position out.
 */
#include "platform/physics/CharacterController.h"

#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/time/Time.h"

namespace engine {

unsigned CharacterController::Move(glm::vec3 motion) {
    if (!isActiveAndEnabled() || !handle()) return CollidedNone;
    SyncPose();  // the game may have placed the object since the last move
    Transform& t = gameObject()->transform();
    PhysicsWorld& w = system()->world();
    unsigned flags = _mover.Move(w, handle(), motion, Time::deltaTime());
    t.SetPosition(w.Position(handle()));
    PoseWritten();
    return flags;
}

void CharacterController::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}
void CharacterController::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CharacterController::OnEnable() {
    // Forgets the old ground contact, so the first Move after enabling cannot climb a step:
    // stepping needs the move before to have ended grounded.
    _mover.Reset();
    Collider::OnEnable();
}

ShapeDesc CharacterController::LocalShape() const {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = _radius;
    s.height = _height;
    s.direction = 1;
    return s;
}

}  // namespace engine
