/*
 * Holds a body's mass, gravity and kinematic settings and pushes them to the physics world through
 * one bound collider. Each setter stores its value and then calls Apply, which does nothing while
 * no collider with an id is bound, so the values wait here until a later Bind or Apply. Velocity
 * is not stored here: it is read from and written to the world directly.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    Apply();
}
void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    Apply();
}
void Rigidbody::SetKinematic(bool isKinematic) {
    _isKinematic = isKinematic;
    Apply();
}

glm::vec3 Rigidbody::velocity() const {
    Collider* c = bodyCollider();
    return c && c->_id ? c->_system->world().Velocity(c->_id) : glm::vec3(0.0f);
}
// Without a bound collider that has an id the velocity is dropped, not kept for later.
void Rigidbody::SetVelocity(glm::vec3 v) {
    Collider* c = bodyCollider();
    if (c && c->_id) c->_system->world().SetVelocity(c->_id, v);
}

Collider* Rigidbody::bodyCollider() const { return _body.get(); }

void Rigidbody::Awake() {
    PhysicsSystem::Current().Add(this);
    Bind(nullptr);
}

void Rigidbody::OnDestroy() {
    Collider* old = _body.get();
    _body = nullptr;
    if (old && old->_id) old->_system->world().SetMotion(old->_id, Motion::Static);
}

// Picks the collider to drive: `preferred`, else the first solid one in the world, else the first one.
void Rigidbody::Bind(Collider* preferred) {
    // A non-null `preferred` skips both searches, even if it is a trigger.
    Collider* chosen = preferred;
    if (!chosen) {
        for (Collider* c : gameObject()->GetComponents<Collider>())
            if (c->_id && !c->isMover() && !c->isTrigger()) {
                chosen = c;
                break;
            }
    }
    if (!chosen) {
        for (Collider* c : gameObject()->GetComponents<Collider>())
            if (c->_id && !c->isMover()) {
                chosen = c;
                break;
            }
    }
    Collider* old = _body.get();
    // Otherwise the collider being given up would keep its Dynamic or Kinematic motion alongside
    // the new one.
    if (old && old != chosen && old->_id) old->_system->world().SetMotion(old->_id, Motion::Static);
    _body = chosen;
    Apply();
}

void Rigidbody::Apply() {
    Collider* c = _body.get();
    if (!c || !c->_id) return;
    PhysicsWorld& w = c->_system->world();
    w.SetMass(c->_id, _mass);
    w.SetUseGravity(c->_id, _useGravity);
    w.SetMotion(c->_id, _isKinematic ? Motion::Kinematic : Motion::Dynamic);
}

}  // namespace engine
