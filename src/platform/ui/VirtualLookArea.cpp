/*
 * Collects drag motion between frames and reports it once per Update.
 */
#include "platform/ui/VirtualLookArea.h"

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/ui/UICanvas.h"

namespace engine {

void VirtualLookArea::OnPointerDown(PointerEventData&) {
    _held = true;
    // A new press before the next Update replaces the release report still waiting.
    _releasePending = false;
    _pending = {0, 0};
}

void VirtualLookArea::OnDrag(PointerEventData& e) {
    if (!_held) return;
    // Screen pixels to layout units, so the feel does not depend on the resolution; y turned downwards.
    UICanvas* canvas = GetComponentInParent<UICanvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Several moves can arrive in one frame, so they add up; 30 pixels at scale 1.5 count as 20
    // units.
    _pending += glm::vec2(e.delta.x, -e.delta.y) / scale;
}

void VirtualLookArea::OnPointerUp(PointerEventData&) {
    _held = false;
    _releasePending = true;
    _pending = {0, 0};
}

void VirtualLookArea::Update() {
    if (_held) {
        Report(_pending * magnitude);
        _pending = {0, 0};
    } else if (_releasePending) {
        _releasePending = false;
        Report({0, 0});
    }
}

void VirtualLookArea::Report(glm::vec2 v) {
    _value = v;
    if (feedInput) Input::AddVirtualLook(v);
    onLook.Invoke(v);
}

void VirtualLookArea::OnDisable() {
    // Reported immediately, because a disabled component cannot count on another Update to send
    // the zero.
    if (_held) Report({0, 0});
    _held = false;
    _releasePending = false;
    _pending = {0, 0};
}

}  // namespace engine
