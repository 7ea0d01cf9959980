#pragma once
// One frame of the 3D world as the renderer draws it: camera, light, sky, fog, the draw list, ground
// decals, particles, floating texts and the screen effects. The scene's components fill it each frame
// (RenderSystem); tests and benchmarks may fill it by hand.
//
// Conventions: y is up; an unrotated camera or object faces +z with +x to its right on screen.
// Units are world units (metres) and degrees. Pointers are borrowed for the one DrawScene call.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class ParticleSystem;
class FloatingTextSystem;

struct CameraView {
    glm::vec3 position{0, 2, -10};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool clearToSky = true;  // false: clear to backgroundColor
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Drawable pixels (origin top-left) of a world point; z > 0 means in front of the camera.
    glm::vec3 WorldToScreen(glm::vec3 world, glm::ivec2 size) const;
};

struct DirectionalLight {
    glm::vec3 direction{0.3f, -0.8f, 0.5f};  // the way the light travels
    glm::vec3 color{1, 1, 1};
    float intensity = 1;
};

struct FogSettings {
    bool enabled = true;
    glm::vec3 color{0.62f, 0.74f, 0.86f};
    float density = 0.004f;  // exponential-squared density; fog also closes in fully at the far clip
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1};
    float outlineWidth = 0;  // > 0 draws the outline highlight around this item
    glm::vec4 outlineColor{1, 0.85f, 0.2f, 1};
};

// A marker painted on the ground from above (a projector with an orthographic lens pointing down).
struct GroundDecal {
    glm::vec3 position{0};
    float orthographicSize = 1;             // half the painted square's side, world units
    glm::vec4 color{1, 0.1f, 0.05f, 0.5f};  // alpha is the opacity
    float depth = 30;                       // how far above and below `position` surfaces are painted
};

// A contact shadow: a soft round darkening of whatever lies under it (see ContactShadow).
struct BlobShadow {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    float radius = 0.5f;
    float opacity = 0.5f;
};

struct ScreenEffectState {
    glm::vec2 blurCenter{0.5f, 0.5f};  // 0..1 of the screen, origin top-left
    float blurStrength = 0;            // 0 off
    glm::vec2 zoomCenter{0.5f, 0.5f};
    float zoomAmount = 0;  // 0 off; 0.5 shows the middle half of the screen
};

struct SceneView {
    CameraView camera;
    DirectionalLight light;
    const Material* skybox = nullptr;  // "Skybox/Procedural"; null: default sky
    FogSettings fog;
    glm::vec3 ambient{0.42f, 0.45f, 0.52f};
    std::vector<DrawItem> items;
    std::vector<GroundDecal> decals;  // at most 8 are painted
    std::vector<BlobShadow> shadows;
    const ParticleSystem* particles = nullptr;
    const FloatingTextSystem* texts = nullptr;
    ScreenEffectState effects;
    float time = 0;  // seconds, for animated sky details
};

}  // namespace engine
