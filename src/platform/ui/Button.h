#pragma once
// A button: onClick runs when a press is released over it, if it is interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks the button from code (the console's "click"); returns whether it was interactable.
    bool Press();
};

}  // namespace engine
