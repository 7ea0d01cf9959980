#pragma once
// Collider: the base of every collision shape on a GameObject (BoxCollider, SphereCollider,
// CapsuleCollider, TerrainCollider, CharacterController).
//
// Lifetime: the shape enters the physics world when the component is first enabled in an active
// object, leaves it (and every trigger pair it is in ends with OnTriggerExit on the next physics step)
// while the component is disabled or its object hidden, and is destroyed with the component (the
// Exits of its pairs are delivered at once, while it still exists).
// Layer: the object's layer; a change is picked up at the next physics step or query, and ends the
// collider's trigger pairs (an Exit; a pair that still touches enters again on the same step).
// Pose: the object's transform, picked up at the next physics step or query (a Rigidbody writes it back).
// Units: metres, in the object's local space, scaled with it.
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/object/Transform.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component, private TransformWatcher {
  public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    glm::vec3 center() const { return _center; }
    void SetCenter(glm::vec3 center);

    // The Rigidbody this collider moves with (on its own object), or null.
    Rigidbody* attachedRigidbody() const;
    // The handle in the physics world; invalid until the collider was first enabled.
    ColliderId handle() const { return _id; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // The shape without centre and scale (those are added here).
    virtual ShapeDesc LocalShape() const = 0;
    virtual bool HasShape() const { return true; }
    virtual bool isMover() const { return false; }
    // Sends a changed size to the world (or creates the collider once it has a shape).
    void ShapeChanged();
    PhysicsSystem* system() const { return _system; }
    // Sends a changed layer, scale or pose of the object to the world.
    void SyncPose();
    // Marks the transform's current state as already in the world (after the collider moved it).
    void PoseWritten();

  private:
    friend class PhysicsSystem;
    friend class Rigidbody;
    void OnTransformChanged() override;
    ShapeDesc FullShape() const;
    Motion MotionNow() const;
    void CreateInWorld();
    void ReleaseFromWorld();

    PhysicsSystem* _system = nullptr;
    ColliderId _id;
    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    // The transform changed since its pose was last sent; queued: on the system's list of moved ones.
    bool _moved = false;
    bool _queued = false;
    glm::vec3 _scale{1.0f};
    int _layer = 0;
};

}  // namespace engine
