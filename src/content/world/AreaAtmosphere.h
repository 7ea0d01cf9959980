#pragma once
// The air of an area (the big world or an arena): fog and ambient light, applied whenever the area's
// root is shown, so entering an arena or coming back sets the mood without the game knowing of it.
#include <glm/glm.hpp>

#include "platform/object/Component.h"

class AreaAtmosphere : public engine::Component {
  public:
    glm::vec3 fogColor{0.66f, 0.76f, 0.86f};
    float fogDensity = 0.004f;
    glm::vec3 ambient{0.45f, 0.47f, 0.52f};

    void OnEnable() override;
};
