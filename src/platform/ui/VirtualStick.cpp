/*
 * Turns pointer positions into a stick value; presses, drags, release and disabling all end in
 * Set.
 */
#include "platform/ui/VirtualStick.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"

namespace engine {

void VirtualStick::Follow(glm::vec2 screen) {
    RectTransform* r = GetComponent<RectTransform>();
    glm::vec2 local;
    if (!r || !r->ScreenToLocal(screen, local)) return;
    const UIRect rect = r->rect();
    const float radius = std::min(rect.size.x, rect.size.y) * 0.5f;
    // A rectangle without area would divide by zero.
    if (radius <= 0) return;
    glm::vec2 v = (local - rect.center()) / radius;
    // Outside the circle only the direction counts: with a radius of 80, a pointer 120 to the
    // right gives 1.5, cut to 1.
    if (glm::length(v) > 1) v = glm::normalize(v);
    Set(v);
}

void VirtualStick::Set(glm::vec2 v) {
    if (RectTransform* h = handle.get()) {
        const UIRect rect = GetComponent<RectTransform>()->rect();
        h->SetAnchoredPosition(v * std::min(rect.size.x, rect.size.y) * 0.5f * handleRange);
    }
    // Repeated values stop here, so disabling a resting stick notifies nobody.
    if (v == _value) return;
    _value = v;
    if (feedInput) Input::SetVirtualMove(v);
    onValueChanged.Invoke(v);
}

void VirtualStick::OnPointerDown(PointerEventData& e) {
    _held = true;
    Follow(e.position);
}

void VirtualStick::OnDrag(PointerEventData& e) {
    if (_held) Follow(e.position);
}

void VirtualStick::OnPointerUp(PointerEventData&) {
    _held = false;
    Set({0, 0});
}

void VirtualStick::OnDisable() {
    _held = false;
    Set({0, 0});
}

}  // namespace engine
