#pragma once
// Menus pop in: each time the object is shown its scale is set to 0.1 and tweened to 1 over 0.3 s.
#include "platform/object/Component.h"

class PanelPopIn : public engine::Component {
  public:
    float from = 0.1f;
    float seconds = 0.3f;
    void OnEnable() override;
};
