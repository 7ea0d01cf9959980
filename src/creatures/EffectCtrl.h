#pragma once
// EffectCtrl: on every effect copy; removes it after `lifeTime` seconds, counted from each time it
// is shown. A ground fire first shrinks away (x0.9 every 0.1 s for 2 s); a dizzy mark is shown at
// scale 1. An effect with lifeTime 0 goes on the next frame.
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/time/Sequence.h"

class EffectCtrl : public engine::Component {
  public:
    float lifeTime = 1;
    bool isGroundFire = false;
    bool isDizzy = false;

    void Awake() override;
    void OnEnable() override;

    engine::Sequence Recycle();
    engine::Sequence GroundFire();

  private:
    void CaptureScale();
    glm::vec3 oriScale{1};
    bool _captured = false;
};
