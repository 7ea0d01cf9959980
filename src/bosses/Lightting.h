#pragma once
// Lightting: the fox's lightning, put down on the beast. Each time it is shown it strikes for 1.5 s
// and hides itself; a collider tagged "Player" entering its volume takes FoxAtk - def (the full
// FoxAtk when def is higher) x [0.85, 1.15], unless the beast is invulnerable (then nothing,
// not even blood).
#include "platform/object/Component.h"

class Lightting : public engine::Component {
  public:
    float FoxAtk = 5000;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
