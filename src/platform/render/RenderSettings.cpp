/*
 * Holds the shared sky, fog and ambient values that RenderSystem copies into each view, and builds
 * procedural sky materials.
 */
#include "platform/render/RenderSettings.h"

namespace engine {

std::shared_ptr<Material> RenderSettings::skybox;
FogSettings RenderSettings::fog;
glm::vec3 RenderSettings::ambientLight{0.42f, 0.45f, 0.52f};

void RenderSettings::Reset() {
    skybox.reset();
    fog = FogSettings{};
    // Repeats the initial value above; change both together, or a reset scene will differ from the
    // first one.
    ambientLight = {0.42f, 0.45f, 0.52f};
}

std::shared_ptr<Material> CreateSkyMaterial(glm::vec4 zenith, glm::vec4 horizon, glm::vec4 ground) {
    auto m = std::make_shared<Material>("Skybox/Procedural");
    m->SetFloat("_Exposure", 1);
    m->SetFloat("_Rotation", 0);
    m->SetColor("_SkyTint", zenith);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_GroundColor", ground);
    m->SetFloat("_SunSize", 0.05f);
    m->SetColor("_CloudColor", glm::vec4(1, 1, 1, 1));
    m->SetFloat("_CloudCover", 0.5f);
    return m;
}

}  // namespace engine
