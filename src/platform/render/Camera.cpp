/*
 * Enabled cameras list themselves in RenderRegistry<Camera>, where main() searches them; View()
 * gathers one camera's pose and lens settings into a separate value.
 */
#include "platform/render/Camera.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

Camera* Camera::main() {
    const auto& all = RenderRegistry<Camera>::All();
    for (Camera* c : all)
        if (c->gameObject()->tag() == "MainCamera") return c;
    return all.empty() ? nullptr : all.front();
}

CameraView Camera::View() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClipPlane = nearClipPlane;
    // Scaled only in the returned view: farClipPlane keeps its own value, so 1000 at a scale of
    // 0.5 gives 500 here.
    v.farClipPlane = farClipPlane * DisplaySettings::DrawDistanceScale();
    v.clearToSky = clearToSky;
    v.backgroundColor = backgroundColor;
    return v;
}

void Camera::OnEnable() { RenderRegistry<Camera>::Add(this); }
void Camera::OnDisable() { RenderRegistry<Camera>::Remove(this); }

}  // namespace engine
