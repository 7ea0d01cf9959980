#pragma once
// Keeps the beast out of deep water and on the map: after every physics step, a beast standing where
// the ground lies deeper than wading depth (or off the map) is put back where it last stood on
// walkable ground. Shallows near the shore can be waded.
#include <glm/glm.hpp>
#include <memory>

#include "platform/object/Component.h"

class WorldTerrain;

class ShoreGuard : public engine::Component {
  public:
    std::shared_ptr<const WorldTerrain> terrain;

    void FixedUpdate() override;

  private:
    glm::vec3 _lastSafe{0};
    bool _hasSafe = false;
};
