/*
 * Keeps a toggle's value, its graphic and its group in step; SetIsOn stores the value first, then
 * tells the group, whose nested calls switch the others off.
 */
#include "platform/ui/Toggle.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* g) {
    group = g;
    if (g) g->_toggles.push_back(this);
    // Toggles start on, so of several joining unchanged the last one stays on.
    if (g && _isOn) g->NotifyOn(*this);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == _isOn) return;
    _isOn = on;
    ShowGraphic();
    if (on && group) group->NotifyOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (_isOn && group && !group->allowSwitchOff) return;
    SetIsOn(!_isOn);
}

void ToggleGroup::NotifyOn(Toggle& on) {
    for (const Ref<Toggle>& t : _toggles)
        if (Toggle* other = t.get(); other && other != &on) other->SetIsOn(false);
}

}  // namespace engine
