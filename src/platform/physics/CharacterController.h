#pragma once

#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"

namespace engine {

// The player's capsule mover (Unity's CharacterController): an upright capsule of `radius` and total
// `height` around `center` that Move() slides over terrain and solid colliders, climbing slopes up to
// slopeLimit degrees and ledges up to stepOffset metres. It is itself a collider: queries find it and
// triggers see it. Switched off (SetEnabled(false)) it neither moves nor collides, and the game may
// place its object anywhere; switched on again it starts from where the transform is.
class CharacterController : public Collider {
  public:
    // Moves by `motion` metres at once (the transform follows). Returns CollisionFlags bits.
    unsigned Move(glm::vec3 motion);

    glm::vec3 velocity() const { return _mover.velocity(); }  // of the last Move, per Time::deltaTime
    bool isGrounded() const { return _mover.isGrounded(); }
    unsigned collisionFlags() const { return _mover.collisionFlags(); }

    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    float slopeLimit() const { return _mover.settings.slopeLimit; }
    void SetSlopeLimit(float degrees) { _mover.settings.slopeLimit = degrees; }
    float stepOffset() const { return _mover.settings.stepOffset; }
    void SetStepOffset(float metres) { _mover.settings.stepOffset = metres; }
    float skinWidth() const { return _mover.settings.skinWidth; }
    void SetSkinWidth(float metres) { _mover.settings.skinWidth = metres; }
    float minMoveDistance() const { return _mover.settings.minMoveDistance; }
    void SetMinMoveDistance(float metres) { _mover.settings.minMoveDistance = metres; }

    void OnEnable() override;

  protected:
    ShapeDesc LocalShape() const override;
    bool isMover() const override { return true; }

  private:
    CharacterMover _mover;
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine
