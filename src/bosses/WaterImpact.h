#pragma once
// WaterImpact: the whale's water burst. Each time it is shown: the warning fades in over 2 s and
// out over 1 s, then the burst strikes for 2 s and hides itself. A hit deals the whale's atkValue
// x [0.85, 1.15] (defence does not reduce it).
#include "bosses/AreaStrike.h"

class WaterImpact : public AreaStrike {
  public:
    void OnEnable() override;
    void StartSkill();
    float Damage() const override;

  private:
    engine::Sequence Cycle();
};
