#pragma once
// A switch: a click flips isOn (within a ToggleGroup, turns it on and the others off) and shows or
// hides its `graphic` (the check mark). onValueChanged runs with the new value on every change.
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on, bool notify = true);
    void SetGroup(ToggleGroup* g);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;

  private:
    void ShowGraphic();
    bool _isOn = true;
};

// At most one toggle of the group is on; with allowSwitchOff false, clicking the one that is on keeps it on.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;
    void NotifyOn(Toggle& toggle);
    const std::vector<Ref<Toggle>>& toggles() const { return _toggles; }

  private:
    friend class Toggle;
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
