#pragma once
// UiAni: the pop-in and the closing of the introduction and user-guide panels. Each enabling pops
// the panel in (0.1 to full size over 0.3 s); both close operations send "closeIntroduce" and end
// the beast's invulnerability (the panel's hiding is its close control's).
#include "platform/object/Component.h"

class UiAni : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void CloseUserGuide();
    void CloseBtn();
};
