/*
 * Maps a pointer position to a value and the value to anchors. Presses and drags are converted to
 * a fraction of the track, then to the value range, and SetValue stores the result, moves the fill
 * and handle, and notifies listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"

namespace engine {

void Slider::SetValue(float v, bool notify) {
    // Ordering the bounds first lets minValue exceed maxValue, which reverses the slider;
    // std::clamp needs low <= high.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // Drags that land on the same value stop here, with no event.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    return maxValue == minValue ? 0.0f : (_value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float n, bool notify) {
    SetValue(minValue + std::clamp(n, 0.0f, 1.0f) * (maxValue - minValue), notify);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = vertical ? 1 : 0;
    if (RectTransform* f = fillRect.get()) {
        glm::vec2 max = f->anchorMax();
        // Only the sliding axis changes; the other keeps its anchors.
        max[axis] = n;
        glm::vec2 min = f->anchorMin();
        min[axis] = 0;
        f->SetAnchors(min, max);
    }
    if (RectTransform* h = handleRect.get()) {
        glm::vec2 min = h->anchorMin(), max = h->anchorMax();
        min[axis] = max[axis] = n;
        h->SetAnchors(min, max);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// The track is the handle's parent (or the fill's), else the slider itself.
void Slider::FollowPointer(glm::vec2 screen) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = fillRect.get()) track = f->parentRect();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    glm::vec2 local;
    if (!track->ScreenToLocal(screen, local)) return;
    const UIRect r = track->rect();
    const int axis = vertical ? 1 : 0;
    if (r.size[axis] <= 0) return;
    // A track 200 wide with a centred pivot has r.min.x = -100, so local x 50 gives 0.75; past the
    // ends it clamps to 0 or 1.
    SetNormalizedValue((local[axis] - r.min[axis]) / r.size[axis]);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace engine
