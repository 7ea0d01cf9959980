#include "platform/render/Canvas2D.h"

#include "platform/render/NullCanvas.h"

namespace engine {
namespace {
Canvas2D* gCanvas = nullptr;
std::uint64_t gLastSerial = 0;
}  // namespace

Canvas2D::Canvas2D() : _serial(++gLastSerial) {}

Canvas2D& Canvas() {
    // Before any renderer exists (early start-up, plain unit tests) quads go to a throwaway canvas.
    static NullCanvas fallback;
    return gCanvas ? *gCanvas : fallback;
}

void SetCanvas(Canvas2D* canvas) { gCanvas = canvas; }

std::uint64_t CanvasSerial() { return gCanvas ? gCanvas->serial() : 0; }

}  // namespace engine
