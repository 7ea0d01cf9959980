#pragma once
// Plugs rendering into the engine frame. In the Render phase it gathers the scene's enabled
// cameras, light, renderers, models and projectors into a SceneView (posing every model through its
// pose hook), advances and adds the floating texts, particles and screen effects, and draws the scene;
// the UI (a system of higher order) then submits its quads; in EndFrame the frame is presented.
//
// Owns the renderer it is given (GL or null) and the world-space effects. Current() is the system of
// the running engine (null when none was added); the static helpers do nothing then, so game code
// may call them in any test.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/FloatingTextSystem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneView.h"
#include "platform/render/ScreenEffects.h"

namespace engine {

class RenderSystem final : public EngineSystem {
  public:
    static constexpr int kOrder = 800;
    explicit RenderSystem(std::unique_ptr<Renderer> renderer, std::uint32_t seed = 1);
    ~RenderSystem() override;
    int order() const override { return kOrder; }
    void Render() override;
    void EndFrame() override;

    static RenderSystem* Current();
    Renderer& renderer() { return *_renderer; }
    FloatingTextSystem& floatingTexts() { return _texts; }
    ParticleSystem& particles() { return _particles; }
    ScreenEffects& effects() { return _effects; }
    // The view drawn by the last Render phase (for tests and picking).
    const SceneView& lastView() const { return _view; }

    // Game-facing shortcuts on the current system.
    static void FloatText(glm::vec3 worldPosition, std::string text, const FloatingTextParams& params);
    static void ScreenShake(float duration, float speed, float size);
    static void PlayEffect(const std::string& preset, glm::vec3 position, float scale = 1);
    // Warms the renderer (Renderer::WarmUpStep) one step per frame from the second frame on: asked
    // for at boot, while a fade that draws no scene shows. The next frame is left alone, so the first
    // picture of the scene that asks (the boot's logo) is on the screen at once.
    static void WarmUp();
    bool warmingUp() const { return _warming; }

    // Builds the view of the current scene (without drawing it).
    void BuildView(SceneView& view);

    // Off for a headless run nobody watches: no view is built and the UI draws nothing. What the
    // game reads of a drawn frame still happens: models are posed (a monster's reach uses the
    // beast's posed height), floating texts, particles and screen effects advance, canvases refit.
    void SetDrawing(bool drawing) { _drawing = drawing; }
    // Whether the current system draws its frames (true without one).
    static bool Drawing();

  private:
    std::unique_ptr<Renderer> _renderer;
    FloatingTextSystem _texts;
    ParticleSystem _particles;
    ScreenEffects _effects;
    SceneView _view;
    std::vector<glm::mat4> _partMatrices;
    RenderSystem* _previous = nullptr;
    bool _warming = false;
    bool _drawing = true;
    int _warmingFrom = 0;  // frames to leave alone before warming
};

}  // namespace engine
