#pragma once
// The ears of the scene (Unity's AudioListener), usually on the camera: 3D sources are heard from
// its position and turned to its right-hand side. The most recently enabled listener is the one used;
// disabling it leaves none until another is enabled.
#include <glm/glm.hpp>

#include "platform/object/Component.h"

namespace engine {

class AudioListener : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    // The listener in use, or null when none is enabled (3D sources are then heard as 2D).
    static AudioListener* current();
};

}  // namespace engine
