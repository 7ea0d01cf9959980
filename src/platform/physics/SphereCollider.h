#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere of `radius` metres (default 0.5), scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
  public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

  protected:
    ShapeDesc LocalShape() const override;

  private:
    float _radius = 0.5f;
};

}  // namespace engine
