#pragma once
// A piece of eggshell thrown out when an egg bursts: it flies, spins and falls, shrinks away and is
// gone after `life` seconds.
#include <glm/glm.hpp>

#include "platform/object/Component.h"

class ShellShard final : public engine::Component {
  public:
    glm::vec3 velocity{0};
    glm::vec3 spin{0};  // degrees a second about each axis
    float life = 1.3f;
    float floor = 0;  // world height it lands on and stops at

    void Update() override;

  private:
    float _age = 0;
    float _scale = -1;
};
