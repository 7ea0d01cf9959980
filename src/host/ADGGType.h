#pragma once
// ADGGType: sits on objects that only make sense with ads (video buttons). Each time it is enabled it
// checks 0.01 s later (game time) and hides its own object when the ad level is 0.
#include "platform/object/Component.h"

class ADGGType : public engine::Component {
  public:
    void OnEnable() override;

  private:
    void Check();
};
