#include "platform/render/Canvas2D.h"

#include "platform/render/NullCanvas.h"

namespace engine {
namespace {
Canvas2D* gCanvas = nullptr;
}

Canvas2D& Canvas() {
    // Before any renderer exists (early start-up, plain unit tests) quads go to a throwaway canvas.
    static NullCanvas fallback;
    return gCanvas ? *gCanvas : fallback;
}

void SetCanvas(Canvas2D* canvas) { gCanvas = canvas; }

}  // namespace engine
