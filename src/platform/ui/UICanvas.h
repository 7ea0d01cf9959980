#pragma once
// The root of a screen-space interface: its rectangle fills the drawable, scaled from a reference
// resolution (1920x1080 unless set), matching the width, the height or a blend of both.
//
// scale = exp(lerp(ln(screen.x / ref.x), ln(screen.y / ref.y), matchWidthOrHeight)); the canvas
// rectangle is the screen size divided by the scale, in layout units. Canvases draw in ascending
// sortingOrder (ties: the order they were enabled); a canvas under another canvas is part of it.
#include <glm/glm.hpp>
#include <vector>

#include "platform/object/Component.h"

namespace engine {

class RectTransform;

class UICanvas : public Component {
  public:
    glm::vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0 = width, 1 = height
    int sortingOrder = 0;

    // The layout-unit to pixel factor for the current drawable.
    float scaleFactor() const;
    // The canvas size in layout units.
    glm::vec2 size() const;
    RectTransform& rectTransform() const;
    bool isRootCanvas() const;
    // Re-fits the rectangle to the drawable (the UI system does this every frame; call it after a
    // resize when a layout query cannot wait for the next frame).
    void Refit() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled canvases, in the order they were enabled.
    static const std::vector<UICanvas*>& All();
    // Root canvases, sorted for drawing.
    static std::vector<UICanvas*> Roots();
    // Scale for a screen of `screen` pixels.
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);
};

// Fades and gates a subtree: alpha multiplies every graphic below; interactable false makes the
// widgets below ignore presses; blocksRaycasts false lets pointers pass through the subtree.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
