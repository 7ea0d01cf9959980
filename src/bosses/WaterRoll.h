#pragma once
// WaterRoll: one water tornado of the whale's tornado skill. Each time it is shown it runs its
// cycle: the warning fades in over 2 s and out over 2 s at `pos`, then the tornado strikes in place
// for 2 s and sweeps to the group's centre over 3 s, still striking, and hides itself. A hit deals
// the whale's atkValue x [0.85, 1.15] (defence does not reduce it).
#include <glm/glm.hpp>

#include "bosses/AreaStrike.h"

namespace engine {
class AudioSource;
}

class WaterRoll : public AreaStrike {
  public:
    glm::vec3 pos{0};  // local start position within the group
    engine::Ref<engine::AudioSource> sound;

    void OnEnable() override;
    void StartSkill();
    float Damage() const override;

  private:
    engine::Sequence Cycle();
};
