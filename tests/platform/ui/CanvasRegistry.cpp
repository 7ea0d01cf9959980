// Stands in for the renderer's canvas registry when the tests are built without it.
#ifdef EGGBORN_TEST_CANVAS_REGISTRY
#include <cassert>

#include "platform/render/Canvas2D.h"

namespace engine {
namespace {
Canvas2D* g_canvas = nullptr;
}
Canvas2D& Canvas() {
    assert(g_canvas);
    return *g_canvas;
}
void SetCanvas(Canvas2D* canvas) { g_canvas = canvas; }
}  // namespace engine
#endif
