#pragma once
// The layout rectangle of a UI object, beside its Transform.
//
// Coordinates
// - UI screen space: pixels of the drawable, origin at the bottom-left, y up. World positions of UI
//   objects are screen positions (the root canvas is placed so), and pointer events report positions
//   in this space.
// - Local space: the object's own frame, origin at its pivot, in layout units (the canvas scale
//   applies on the way to the screen).
//
// Layout (as the usual anchor model): the anchors are fractions of the parent's rectangle; the size is
// the anchors' span plus sizeDelta; anchoredPosition is the pivot's offset from the anchor point
// (the anchors' rectangle at the pivot fraction). The Transform's localPosition is kept equal to the
// pivot's place in the parent's local frame, so moving the Transform (a tween) moves the rectangle
// and shows up in anchoredPosition. Scale and rotation come from the Transform.
// Sibling order is drawing order: later children draw over earlier ones and take pointers first.
#include <array>
#include <glm/glm.hpp>

#include "platform/object/Component.h"

namespace engine {

struct UIRect {
    glm::vec2 min{0, 0};
    glm::vec2 size{0, 0};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin() const { return _anchorMin; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    glm::vec2 pivot() const { return _pivot; }
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    glm::vec2 anchoredPosition() const;
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    // Sets sizeDelta so the rectangle has this size (in layout units) whatever the anchors.
    void SetSize(glm::vec2 size);
    // Convenience: anchors, pivot, position and size at once (anchors both at `anchor`).
    void Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 anchoredPosition, glm::vec2 size);
    // Anchors at the parent's corners with the given insets (left, bottom, right, top).
    void Stretch(glm::vec4 insets = glm::vec4(0));

    // The rectangle in local space (relative to the pivot).
    UIRect rect() const;
    // The four corners in UI screen space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    // Local point to UI screen space and back. The inverse fails (returns false) when the rectangle is
    // collapsed (a zero scale).
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // The parent's rectangle (or the screen's for a root canvas) in the parent's local space.
    RectTransform* parentRect() const;

    // Called by the canvas that drives this rectangle (a root canvas fills the screen).
    void DriveAsRoot(glm::vec2 screenSize, float scale);

  private:
    // Brings localPosition and anchoredPosition in step; returns the parent's rectangle.
    UIRect Sync() const;
    UIRect ParentRect() const;
    glm::vec2 AnchorPoint(const UIRect& parent) const;

    glm::vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100, 100};
    mutable glm::vec2 _anchoredPosition{0, 0};
    mutable glm::vec2 _writtenLocal{0, 0};  // the localPosition last written, to notice outside moves
    bool _root = false;
};

// The usual helper shape: screen point to a rectangle's local point; false when it cannot convert.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& local);

}  // namespace engine
