#pragma once
// The name plate over the start-game button: "<name> · <rank>" of the current beast, read from the
// player record each time the plate is shown.
#include "platform/object/Component.h"

class BeastNamePlate : public engine::Component {
  public:
    void OnEnable() override;
};
