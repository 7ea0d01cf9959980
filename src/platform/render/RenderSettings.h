#pragma once
// Scene-wide render settings: the sky material, fog and ambient light. The world sets them when a
// scene or arena is shown (swapping RenderSettings::skybox changes the whole sky). Main thread only.
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/SceneView.h"

namespace engine {

struct RenderSettings {
    static std::shared_ptr<Material> skybox;  // null: the default procedural sky
    static FogSettings fog;
    static glm::vec3 ambientLight;
    // Back to the defaults (new scene).
    static void Reset();
};

// A "Skybox/Procedural" material: a zenith-to-horizon gradient over a ground colour, a sun disc in
// the direction the light comes from, and drifting clouds. Properties: "_Exposure" (float, 1),
// "_Rotation" (float, degrees about the vertical axis; turns clouds and the sky's pattern),
// "_SkyTint" (zenith colour), "_HorizonColor", "_GroundColor", "_SunSize" (float, 0.05),
// "_CloudColor", "_CloudCover" (float 0..1, 0.5).
std::shared_ptr<Material> CreateSkyMaterial(glm::vec4 zenith = {0.20f, 0.42f, 0.80f, 1},
                                            glm::vec4 horizon = {0.70f, 0.82f, 0.95f, 1},
                                            glm::vec4 ground = {0.36f, 0.34f, 0.30f, 1});

}  // namespace engine
