#pragma once
// The renderer of headless runs and tests: draws nothing, records the canvas quads (NullCanvas) and
// the counts of the last scene (stats()), and keeps a copy of the last SceneView's camera and light.
#include "platform/render/NullCanvas.h"
#include "platform/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
  public:
    explicit NullRenderer(glm::ivec2 size);
    ~NullRenderer() override;
    void BeginFrame() override;
    void DrawScene(const SceneView& view) override;
    void EndFrame() override;
    Canvas2D& canvas() override { return canvas_; }
    NullCanvas& nullCanvas() { return canvas_; }
    glm::ivec2 Size() const override { return canvas_.Size(); }
    bool IsNull() const override { return true; }

    const CameraView& lastCamera() const { return camera_; }
    const DirectionalLight& lastLight() const { return light_; }
    int lastDecals() const { return decals_; }

  private:
    NullCanvas canvas_;
    CameraView camera_;
    DirectionalLight light_;
    int decals_ = 0;
};

}  // namespace engine
