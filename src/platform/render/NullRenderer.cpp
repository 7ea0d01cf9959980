#include "platform/render/NullRenderer.h"

#include "platform/render/FloatingTextSystem.h"
#include "platform/render/WorldTextDrawer.h"

namespace engine {

std::unique_ptr<Renderer> Renderer::CreateNull(glm::ivec2 size) {
    return std::make_unique<NullRenderer>(size);
}

NullRenderer::NullRenderer(glm::ivec2 size) : canvas_(size) { SetCanvas(&canvas_); }

NullRenderer::~NullRenderer() = default;

void NullRenderer::BeginFrame() {}

void NullRenderer::DrawScene(const SceneView& view) {
    stats_.sceneItems = static_cast<int>(view.items.size());
    stats_.instances = 0;
    stats_.triangles = 0;
    for (const auto& item : view.items) {
        if (!item.mesh) continue;
        ++stats_.instances;
        stats_.triangles += static_cast<long long>(item.mesh->TriangleCount());
    }
    stats_.drawCalls = 0;
    stats_.shadows = static_cast<int>(view.shadows.size());
    camera_ = view.camera;
    light_ = view.light;
    decals_ = static_cast<int>(view.decals.size());
    // Floating texts still go through the canvas so their layout can be checked headless.
    if (view.texts) view.texts->Draw(canvas_, view.camera, canvas_.Size(), GetWorldTextDrawer());
}

void NullRenderer::EndFrame() {
    stats_.canvasQuads = static_cast<int>(canvas_.quads().size());
    canvas_.Present();
    ++frames_;
    auto shots = std::move(shots_);
    shots_.clear();
    for (auto& shot : shots)
        if (shot.done) shot.done(false, "no picture to save in headless mode: " + shot.path);
}

}  // namespace engine
