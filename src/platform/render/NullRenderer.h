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
    Canvas2D& canvas() override { return _canvas; }
    NullCanvas& nullCanvas() { return _canvas; }
    glm::ivec2 Size() const override { return _canvas.Size(); }
    bool IsNull() const override { return true; }

    const CameraView& lastCamera() const { return _camera; }
    const DirectionalLight& lastLight() const { return _light; }
    int lastDecals() const { return _decals; }

  private:
    NullCanvas _canvas;
    CameraView _camera;
    DirectionalLight _light;
    int _decals = 0;
};

}  // namespace engine
