#pragma once
// The screen-space interface in the engine's frame: routes the frame's pointer events to widgets
// (installed as the input system's pointer router, so a press on a widget is claimed before the
// input record is made) and draws every root canvas after the 3D scene.
//
// Drawing: root canvases in sortingOrder; inside one, depth first in sibling order, so later siblings
// draw over earlier ones. Hidden objects and their subtrees are skipped; CanvasGroup alphas multiply.
// Tests can call RoutePointers() and DrawAll() directly without an engine.
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"

namespace engine {

class UISystem : public EngineSystem {
  public:
    static constexpr int kOrder = 1000;  // after the 3D renderer
    UISystem();
    ~UISystem() override;
    int order() const override { return kOrder; }
    // Draws every root canvas, unless the render system draws nothing (RenderSystem::SetDrawing).
    void Render() override;

    // Routes pointer events (window pixels, y down, as the input system reports them).
    static void RoutePointers(const std::vector<PointerEvent>& events);
    // Draws every root canvas to engine::Canvas().
    static void DrawAll();
    // The topmost raycast target at a UI screen point (y up), or null.
    static Graphic* RaycastTop(glm::vec2 screen);
    // True while a pointer press that landed on a widget is held.
    static bool IsPointerOverUI(int pointerId);
    // Forgets all presses in flight (tests, scene changes).
    static void ResetPointers();
};

}  // namespace engine
