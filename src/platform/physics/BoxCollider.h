#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box; `size` is the full edge length on each local axis (metres), default 1 x 1 x 1.
class BoxCollider : public Collider {
  public:
    glm::vec3 size() const { return _size; }
    void SetSize(glm::vec3 size);

  protected:
    ShapeDesc LocalShape() const override;

  private:
    glm::vec3 _size{1.0f};
};

}  // namespace engine
