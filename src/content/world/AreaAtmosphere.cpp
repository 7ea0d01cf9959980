#include "content/world/AreaAtmosphere.h"

#include <algorithm>
#include <cmath>

#include "flow/SceneCtrl.h"
#include "menus/SettingPanel.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

void AreaAtmosphere::OnEnable() {
    engine::RenderSettings::fog.enabled = true;
    engine::RenderSettings::fog.color = fogColor;
    engine::RenderSettings::fog.density = fogDensity;
    engine::RenderSettings::ambientLight = ambient;
    if (!SceneCtrl::Instance) return;  // the scene's first showing: the camera applies the setting itself
    if (viewAtLeast > 0)
        SceneCtrl::Instance->SetFarClip(std::max(SettingPanel::StoredView(), viewAtLeast));
    else if (restoresView)
        SceneCtrl::Instance->SetFarClip(SettingPanel::StoredView());
}

void AreaAtmosphere::Update() {
    if (hazes.empty()) return;
    if (engine::Camera* camera = engine::Camera::main())
        engine::RenderSettings::fog.color = FogAt(camera->transform().position());
}

glm::vec3 AreaAtmosphere::FogAt(glm::vec3 eye) const {
    // The area's own fog keeps a small weight, so between the regions the air is the common one.
    constexpr float kOwn = 0.08f;
    glm::vec3 sum = fogColor * kOwn;
    float weight = kOwn;
    for (const Haze& h : hazes) {
        const float d = glm::length(glm::vec2(eye.x, eye.z) - h.centre) / h.radius;
        const float w = std::exp(-d * d * 2.5f);
        sum += h.color * w;
        weight += w;
    }
    return sum / weight;
}
