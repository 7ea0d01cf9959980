#pragma once
// The camera component: looks along its object's forward (+z) with a vertical field of view.
// main() is the enabled camera on an object tagged "MainCamera", else the first enabled one.
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/render/SceneView.h"

namespace engine {

class Camera final : public Component {
  public:
    float fieldOfView = 60;  // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;  // writable at any time (view distance setting, wide arenas)
    bool clearToSky = true;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};

    static Camera* main();
    // The camera's view as the renderer takes it.
    CameraView View() const;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
