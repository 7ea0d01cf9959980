/*
 * Funnels presses, releases and disabling through Set(), which acts only on a change, so listeners
 * hear no release without a press.
 */
#include "platform/ui/HoldButton.h"

#include "platform/input/Input.h"

namespace engine {

void HoldButton::Set(bool on) {
    if (on == _pressed) return;
    _pressed = on;
    if (feedInput) Input::SetVirtualAction(action, on);
    onChanged.Invoke(on);
}

void HoldButton::OnPointerDown(PointerEventData&) { Set(true); }
void HoldButton::OnPointerUp(PointerEventData&) { Set(false); }
void HoldButton::OnDisable() { Set(false); }

}  // namespace engine
