#pragma once
// A directional light shining along its object's forward (+z). The first enabled one lights the scene.
#include <glm/glm.hpp>

#include "platform/object/Component.h"

namespace engine {

class Light final : public Component {
  public:
    glm::vec4 color{1, 1, 1, 1};
    float intensity = 1;

    static Light* main();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
