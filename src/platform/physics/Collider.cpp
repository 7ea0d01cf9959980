/*
 * Mirrors a component's shape, trigger flag, layer and pose in a physics world entry held by _id,
 * which is switched on and off with the component and kept until it is released. Transform notices
 * only set _moved and queue the collider with the system, and SyncPose sends the outcome later, so
 * many writes between two syncs cost one update. Shape and trigger changes go to the world at
 * once.
 */
#include "platform/physics/Collider.h"

#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() { ReleaseFromWorld(); }

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    if (_id) _system->world().SetTrigger(_id, isTrigger);
    // A body prefers a solid collider; let it choose again.
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->Bind(nullptr);
}

void Collider::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

ShapeDesc Collider::FullShape() const {
    ShapeDesc s = LocalShape();
    s.center = _center;
    s.scale = gameObject()->transform().lossyScale();
    return s;
}

Motion Collider::MotionNow() const {
    if (isMover()) return Motion::Mover;
    Rigidbody* rb = GetComponent<Rigidbody>();
    // Only the collider the body has bound as _body moves with it; another collider on the same
    // object counts as static.
    if (rb && rb->_body == this) return rb->isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    return Motion::Static;
}

void Collider::CreateInWorld() {
    if (_id || !HasShape()) return;
    _system = &PhysicsSystem::Current();
    Transform& t = gameObject()->transform();
    ColliderDesc d;
    d.shape = FullShape();
    d.layer = gameObject()->layer();
    d.isTrigger = _isTrigger;
    // Starts static even beside a Rigidbody; the Bind call at the end has the body choose again,
    // now that the handle exists.
    d.motion = isMover() ? Motion::Mover : Motion::Static;
    d.position = t.position();
    d.rotation = t.rotation();
    d.owner = this;
    _id = _system->world().Create(d);
    t.Watch(this);
    _scale = d.shape.scale;
    _layer = d.layer;
    _system->Add(this);
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->Bind(nullptr);
}

void Collider::ReleaseFromWorld() {
    if (!_id) return;
    ColliderId id = _id;
    // Cleared before Destroy, so Exit handlers already see an invalid handle and the destructor's
    // call after OnDestroy does nothing.
    _id = {};
    gameObject()->transform().Unwatch(this);
    // Delivers the Exits of this collider's pairs now; it still exists while they run.
    _system->world().Destroy(id);
    _system->_deadColliders++;
}

void Collider::SyncPose() {
    if (!_id) return;
    Transform& t = gameObject()->transform();
    int layer = gameObject()->layer();
    // Compared before the _moved test, because a layer change does not set that mark.
    if (layer != _layer) {
        _layer = layer;
        _system->world().SetLayer(_id, layer);
    }
    if (!_moved) return;
    _moved = false;
    glm::vec3 scale = t.lossyScale();
    if (scale != _scale) {
        _scale = scale;
        _system->world().SetShape(_id, FullShape());
    }
    _system->world().SetPose(_id, t.position(), t.rotation());
}

// Stops the next SyncPose from sending back a pose that came from the world.
void Collider::PoseWritten() { _moved = false; }

void Collider::OnTransformChanged() {
    _moved = true;
    if (!_queued) {
        _queued = true;
        _system->Moved(this);
    }
}

void Collider::ShapeChanged() {
    if (_id)
        _system->world().SetShape(_id, FullShape());
    else if (isActiveAndEnabled())
        CreateInWorld();
}

void Collider::OnEnable() {
    if (!_id) {
        CreateInWorld();
        return;
    }
    _moved = true;  // it may have been moved while off
    SyncPose();
    _system->world().SetEnabled(_id, true);
}

void Collider::OnDisable() {
    if (_id) _system->world().SetEnabled(_id, false);
}

void Collider::OnDestroy() { ReleaseFromWorld(); }

}  // namespace engine
