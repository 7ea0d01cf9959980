#pragma once
// Drawing laid-out text through a Canvas2D, and one-call text for overlays and floating combat text.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Canvas2D.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/TextLayout.h"

namespace engine {

// Draws every glyph of `layout` (box coordinates, y down) mapped through `toScreen` (to Canvas2D pixels),
// with each glyph's colour times `tint`.
void DrawTextLayout(Canvas2D& canvas, const TextLayoutResult& layout, const Affine2D& toScreen,
                    glm::vec4 tint = glm::vec4(1));

// Text at a point of the screen (Canvas2D pixels, y down), placed by `anchor` around the point, with
// rich text on and a one-pixel dark drop shadow when `shadow` is set. Draws through engine::Canvas()
// with the shared glyph atlas; the renderer calls it for floating combat text after the 3D scene.
void DrawTextAt(glm::vec2 screenPos, std::string_view text, float pixelSize, glm::vec4 color,
                TextAnchor anchor = TextAnchor::MiddleCenter, bool shadow = true);
// The same onto `canvas`, which must be engine::Canvas() (the shared atlas lives there).
void DrawTextAt(Canvas2D& canvas, glm::vec2 screenPos, std::string_view text, float pixelSize,
                glm::vec4 color, TextAnchor anchor = TextAnchor::MiddleCenter, bool shadow = true);

// Toasts: short messages stacked at the lower middle of the screen on dark rounded plates, newest at
// the bottom, each with its own opacity (for fading out).
struct ToastLine {
    std::string text;
    float alpha = 1;
};
void DrawToasts(const std::vector<ToastLine>& toasts);

}  // namespace engine
