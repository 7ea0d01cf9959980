/*
 * Tracks the most recently created renderer as the current one and queues screenshot requests for
 * it.
 */
#include "platform/render/Renderer.h"

namespace engine {
namespace {
Renderer* gCurrent = nullptr;
}

Renderer::Renderer() { gCurrent = this; }

Renderer::~Renderer() {
    // An older renderer destroyed late must not clear a newer one's registration.
    if (gCurrent == this) {
        gCurrent = nullptr;
        SetCanvas(nullptr);
    }
    for (auto& shot : _shots)
        if (shot.done) shot.done(false, "the renderer closed before the frame was presented");
}

Renderer* Renderer::Current() { return gCurrent; }

void Renderer::SaveScreenshot(const std::string& path, ScreenshotDone done) {
    _shots.push_back({path, std::move(done)});
}

}  // namespace engine
