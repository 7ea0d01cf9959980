#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule along local axis `direction` (0 x, 1 y, 2 z): `radius` (default 0.5) and total `height`
// caps included (default 2; never less than twice the radius). Metres.
class CapsuleCollider : public Collider {
  public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    void SetDirection(int direction);

  protected:
    ShapeDesc LocalShape() const override;

  private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
