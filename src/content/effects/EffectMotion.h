#pragma once
// Movement of an effect's shapes while it is shown: a turn about its own up axis, a pulse or a
// steady growth of its scale, and a fade of its renderers' opacity towards the end of `life`.
#include <glm/glm.hpp>

#include "platform/object/Component.h"

class EffectMotion final : public engine::Component {
  public:
    float spin = 0;         // degrees per second about the local y axis
    float pulse = 0;        // relative size change of the pulse (0.1: +-10 %)
    float pulseRate = 4;    // pulses per second x 2 pi
    float grow = 0;         // relative growth per second
    float life = 0;         // seconds; 0 never fades
    float fadeFrom = 0.6f;  // share of `life` after which the opacity falls to 0
    glm::vec3 tumble{0};    // extra degrees per second about x, y and z (a thrown rock)

    void OnEnable() override;
    void Update() override;

  private:
    float _age = 0;
    glm::vec3 _baseScale{1};
    glm::vec3 _euler{0};
    bool _hasBase = false;
};
