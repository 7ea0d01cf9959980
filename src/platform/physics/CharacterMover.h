#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

// Which sides a Move touched something on (bit flags, as Unity's CollisionFlags).
enum CollisionFlags : unsigned { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

struct MoverSettings {
    float slopeLimit = 45.0f;  // degrees: steeper ground is a wall when walking and slides when standing
    float stepOffset = 0.3f;   // metres: ledges up to this height are climbed
    float skinWidth = 0.08f;   // metres kept between the capsule and every surface
    float minMoveDistance = 0.001f;  // shorter displacements are ignored
    LayerMask collideWith = LayerMask::All();
};

// Capsule character movement by collide-and-slide over convex sweeps (the game's own mover; not
// Bullet's kinematic character controller). The capsule is the collider `self` of a PhysicsWorld,
// created with Motion::Mover; Move() sweeps it against solid (non-trigger) colliders and sets its pose.
//
// One Move: push out of anything the capsule sinks into; slide horizontally (walkable slopes are
// climbed, steeper ones and walls are slid along); move vertically (a ceiling stops an upward move;
// a downward move lands on walkable ground or slides down steeper ground). When the horizontal slide is
// blocked while grounded, the move is tried again lifted by stepOffset and kept if it gets further and
// lands on walkable ground: that is how ledges are climbed.
class CharacterMover {
  public:
    MoverSettings settings;

    // Moves by `displacement` metres; `deltaTime` (seconds) only turns the actual motion into velocity().
    // Does nothing when `self` is gone or switched off. Returns the collision flags of this move.
    unsigned Move(PhysicsWorld& world, ColliderId self, glm::vec3 displacement, float deltaTime);

    bool isGrounded() const { return _grounded; }     // touched ground below during the last Move
    glm::vec3 velocity() const { return _velocity; }  // actual motion of the last Move / its deltaTime
    unsigned collisionFlags() const { return _flags; }
    // Forgets contact and velocity (after the object was placed somewhere else).
    void Reset();

  private:
    struct Attempt;
    Attempt Try(PhysicsWorld& world, ColliderId self, glm::vec3 pos, glm::vec3 horizontal, float vertical,
                float lift) const;

    bool _grounded = false;
    glm::vec3 _velocity{0.0f};
    unsigned _flags = CollidedNone;
};

}  // namespace engine
