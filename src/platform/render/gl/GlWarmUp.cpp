// The warm-up of the GL backend: small scenes drawn through the ordinary passes into one pixel, so each
// program meets every blending, depth writing and target it will be drawn with in play.
#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/GlRenderer.h"

namespace engine::gl {

struct GlRenderer::WarmUpScene {
    std::shared_ptr<Mesh> box = MeshShapes::Box(glm::vec3(1));
    std::shared_ptr<Mesh> floor = MeshShapes::Plane(1.0f);
    std::vector<std::shared_ptr<Material>> opaque, blended;
    ParticleSystem particles;

    WarmUpScene() {
        auto material = [](const char* shader, int mode, int src = -1, int dst = -1) {
            auto m = std::make_shared<Material>(shader);
            m->SetInt("_Mode", mode);
            if (src >= 0) {
                m->SetInt("_SrcBlend", src);
                m->SetInt("_DstBlend", dst);
                m->SetInt("_ZWrite", 0);
            }
            return m;
        };
        opaque = {material("Standard", 0), material("Unlit/Color", 1), material("Custom/InnerGloss", 0)};
        // The rendering modes' blendings (fade, transparent) and the usual hand-set ones: added light
        // (over its alpha or whole) and multiplied shade.
        blended = {material("Standard", 2), material("Standard", 3), material("Unlit/Color", 2, 5, 1),
                   material("Unlit/Color", 2, 1, 1), material("Unlit/Color", 2, 2, 0)};
        ParticleEffect puff;
        puff.count = 1;
        particles.Play(puff, glm::vec3(0, 0, 3));
        puff.additive = true;
        particles.Play(puff, glm::vec3(0, 0, 3));
    }

    SceneView View(bool opaqueItems, bool blendedItems, bool blur) const {
        SceneView v;
        v.camera.position = glm::vec3(0);
        v.camera.clearToSky = opaqueItems;
        const glm::mat4 at = glm::translate(glm::mat4(1), glm::vec3(0, 0, 3));
        // A floor as wide as a sea below: its triangles are too big to be fogged from their corners.
        const glm::mat4 wide =
            glm::scale(glm::translate(glm::mat4(1), glm::vec3(0, -5, 300)), glm::vec3(200, 1, 200));
        if (opaqueItems) {
            for (const auto& m : opaque) v.items.push_back({box.get(), m.get(), at});
            v.items.front().outlineWidth = 0.05f;
            for (const auto& m : opaque) v.items.push_back({floor.get(), m.get(), wide});
            v.shadows.push_back({glm::vec3(0, -0.5f, 3), glm::vec3(0, 1, 0), 0.5f, 0.5f});
        }
        if (blendedItems) {
            for (const auto& m : blended) v.items.push_back({box.get(), m.get(), at});
            for (const auto& m : blended) v.items.push_back({floor.get(), m.get(), wide});
            v.particles = &particles;
        }
        if (blur) v.effects.blurStrength = 0.5f;
        return v;
    }
};

bool GlRenderer::WarmUpStep() {
    if (!_warm) _warm = std::make_shared<WarmUpScene>();
    const FrameStats stats = _stats;
    _warming = true;
    switch (_warmStep++) {
        case 0:  // the opaque passes, the sky and the way to the screen the display settings pick
            DrawScene(_warm->View(true, false, false));
            break;
        case 1:
            DrawScene(_warm->View(false, true, false));
            break;
        default:  // everything once more through the effects' picture (a blur or zoom on a hit)
            DrawScene(_warm->View(true, true, true));
            break;
    }
    _warming = false;
    // The frame goes on as if nothing was drawn: its screen is cleared and its counts are its own.
    _sceneDrawn = false;
    _stats = stats;
    if (_warmStep < 3) return true;
    _warm.reset();
    _warmStep = 0;
    return false;
}

}  // namespace engine::gl
