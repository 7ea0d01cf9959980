#pragma once
// A press-and-hold button: pressed() while a pointer holds it; onChanged runs with true on the press
// and false on the release. With feedInput the state also holds the game's `action` in the input.
#include "platform/input/InputRecord.h"
#include "platform/object/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class HoldButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    UIEvent<bool> onChanged;
    bool feedInput = false;
    ActionId action;  // none until the game sets one

    bool pressed() const { return _pressed; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

  private:
    void Set(bool on);
    bool _pressed = false;
};

}  // namespace engine
