#pragma once
// FoxSkill: one of the fox's area strikes (its fox-fire and ground fire). Reset when it first runs
// and each time it is hidden; each time it is shown: warning in over 1 s and out over 1 s, then the
// strike for 2 s, and it hides itself. A hit deals FoxAtk - the beast's def (the full FoxAtk when
// def is higher) x [0.85, 1.15].
#include "bosses/AreaStrike.h"

class FoxSkill : public AreaStrike {
  public:
    float FoxAtk = 5000;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    float Damage() const override;

  private:
    engine::Sequence Cycle();
};
