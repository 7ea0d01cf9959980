#pragma once
// BigWaterRoll: the group of the whale's water tornadoes. On "Skill1" (the beast's position) it
// shows every tornado (each runs its own cycle) and moves the group there; 4 s after being set free
// the group turns (its authored tween: `tweenTurn` degrees over `tweenTime` seconds).
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class WaterRoll;

class BigWaterRoll : public engine::Component {
  public:
    std::vector<engine::Ref<WaterRoll>> waterRolls;
    float tweenTurn = 90;  // degrees about the vertical
    float tweenTime = 5;

    void Start() override;
    void SetFree(bool isSetFree);
};
