/*
 * Stands in for a real renderer by counting what a scene holds and recording canvas quads.
 * DrawScene() fills the scene counts, and EndFrame() closes the canvas frame and answers waiting
 * screenshot requests with a failure.
 */
#include "platform/render/NullRenderer.h"

#include "platform/render/FloatingTextSystem.h"
#include "platform/render/WorldTextDrawer.h"

namespace engine {

std::unique_ptr<Renderer> Renderer::CreateNull(glm::ivec2 size) {
    return std::make_unique<NullRenderer>(size);
}

NullRenderer::NullRenderer(glm::ivec2 size) : _canvas(size) { SetCanvas(&_canvas); }

NullRenderer::~NullRenderer() = default;

void NullRenderer::BeginFrame() {}

void NullRenderer::DrawScene(const SceneView& view) {
    _stats.sceneItems = static_cast<int>(view.items.size());
    _stats.instances = 0;
    _stats.triangles = 0;
    for (const auto& item : view.items) {
        // Items without a mesh count as scene items only: three items, one without a mesh, give
        // sceneItems 3 and instances 2.
        if (!item.mesh) continue;
        ++_stats.instances;
        _stats.triangles += static_cast<long long>(item.mesh->TriangleCount());
    }
    _stats.drawCalls = 0;
    _stats.shadows = static_cast<int>(view.shadows.size());
    _camera = view.camera;
    _light = view.light;
    _decals = static_cast<int>(view.decals.size());
    // Floating texts still go through the canvas so their layout can be checked headless.
    if (view.texts) view.texts->Draw(_canvas, view.camera, _canvas.Size(), GetWorldTextDrawer());
}

void NullRenderer::EndFrame() {
    // Count before Present(), which empties quads().
    _stats.canvasQuads = static_cast<int>(_canvas.quads().size());
    _canvas.Present();
    ++_frames;
    // The list is moved out first so a callback that changes _shots cannot disturb this loop.
    auto shots = std::move(_shots);
    _shots.clear();
    for (auto& shot : shots)
        if (shot.done) shot.done(false, "no picture to save in headless mode: " + shot.path);
}

}  // namespace engine
