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
    std::vector<SceneView> steps;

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

    // The steps, one a frame: each draws little, so no frame of the fade it runs under stalls for
    // long (software GL compiles a program's code for each new set-up at its first draw).
    std::vector<SceneView> Steps() const {
        const glm::mat4 at = glm::translate(glm::mat4(1), glm::vec3(0, 0, 3));
        // A floor as wide as a sea below: its triangles are too big to be fogged from their corners.
        const glm::mat4 wide =
            glm::scale(glm::translate(glm::mat4(1), glm::vec3(0, -5, 300)), glm::vec3(200, 1, 200));
        auto both = [&](SceneView& v, const std::shared_ptr<Material>& m) {
            v.items.push_back({box.get(), m.get(), at});
            v.items.push_back({floor.get(), m.get(), wide});
        };
        auto view = [](bool sky) {
            SceneView v;
            v.camera.position = glm::vec3(0);
            v.camera.clearToSky = sky;
            return v;
        };
        auto withShadow = [](SceneView v) {
            v.shadows.push_back({glm::vec3(0, -0.5f, 3), glm::vec3(0, 1, 0), 0.5f, 0.5f});
            return v;
        };
        std::vector<SceneView> steps;
        steps.push_back(view(true));  // the sky and the way to the screen the display settings pick
        for (const auto& m : opaque) {
            SceneView v = view(false);
            both(v, m);
            steps.push_back(std::move(v));
        }
        SceneView outlined = view(false);
        outlined.items.push_back({box.get(), opaque.front().get(), at});
        outlined.items.front().outlineWidth = 0.05f;
        steps.push_back(withShadow(std::move(outlined)));
        for (const auto& m : blended) {
            SceneView v = view(false);
            both(v, m);
            steps.push_back(std::move(v));
        }
        SceneView puffs = view(false);
        puffs.particles = &particles;
        steps.push_back(std::move(puffs));
        // Everything once more through the effects' picture (a blur or zoom on a hit), in two halves.
        SceneView blurOpaque = withShadow(view(true)), blurBlended = view(false);
        for (const auto& m : opaque) both(blurOpaque, m);
        blurOpaque.items.front().outlineWidth = 0.05f;
        for (const auto& m : blended) both(blurBlended, m);
        blurBlended.particles = &particles;
        for (SceneView* v : {&blurOpaque, &blurBlended}) {
            v->effects.blurStrength = 0.5f;
            steps.push_back(std::move(*v));
        }
        return steps;
    }
};

bool GlRenderer::WarmUpStep() {
    if (!_warm) _warm = std::make_shared<WarmUpScene>();
    if (_warm->steps.empty()) _warm->steps = _warm->Steps();
    const FrameStats stats = _stats;
    _warming = true;
    DrawScene(_warm->steps[std::size_t(_warmStep++)]);
    _warming = false;
    // The frame goes on as if nothing was drawn: its screen is cleared and its counts are its own.
    _sceneDrawn = false;
    _stats = stats;
    if (_warmStep < int(_warm->steps.size())) return true;
    _warm.reset();
    _warmStep = 0;
    return false;
}

}  // namespace engine::gl
