#pragma once
// The air of an area (the big world or an arena): fog and ambient light, applied whenever the area's
// root is shown, so entering an arena or coming back sets the mood without the game knowing of it.
// An area with hazes (the big world's regions) tints its fog every frame towards the haze of the
// places the camera stands in, blended over their borders, so each region's horizon has its own air.
// An enclosed area (an arena) may ask to be seen whole: while it is shown the camera sees at least
// `viewAtLeast` metres (the player's longer view distance wins), and the big world, shown again,
// gives the player's own view distance back.
#include <glm/glm.hpp>
#include <vector>

#include "platform/object/Component.h"

class AreaAtmosphere : public engine::Component {
  public:
    struct Haze {
        glm::vec2 centre{0};  // x, z in metres
        float radius = 1;
        glm::vec3 color{1};
    };
    glm::vec3 fogColor{0.66f, 0.76f, 0.86f};
    float fogDensity = 0.004f;
    glm::vec3 ambient{0.45f, 0.47f, 0.52f};
    std::vector<Haze> hazes;
    float viewAtLeast = 0;      // metres; 0 leaves the view distance alone
    bool restoresView = false;  // showing this area sets the player's own view distance again

    void OnEnable() override;
    void Update() override;

    // The fog colour seen from `eye`: the hazes weighted by nearness, over the area's own fog.
    glm::vec3 FogAt(glm::vec3 eye) const;
};
