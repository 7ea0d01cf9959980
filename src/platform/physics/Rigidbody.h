#pragma once
// Rigidbody: lets the simulation move its object. It drives the first solid collider of its own
// object (or, when there is none, the first trigger), so add the collider and the Rigidbody to the
// same object. Dynamic bodies fall with gravity and collide; the simulation writes their pose to the
// transform every physics step, and a transform set by the game teleports them. Kinematic bodies follow
// their transform and push dynamic ones. Units: kilograms, metres per second.
#include <glm/glm.hpp>

#include "platform/object/Component.h"

namespace engine {

class Collider;

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return _isKinematic; }
    void SetKinematic(bool isKinematic);
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 v);

    // The collider this body drives, or null.
    Collider* bodyCollider() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    friend class Collider;
    friend class PhysicsSystem;
    void Bind(Collider* c);
    void Apply();

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
    Ref<Collider> _body;
};

}  // namespace engine
