#pragma once
// Plays a particle effect where its object stands each time the object is shown: a burst at once,
// or a trail that follows the object while it stays shown (stopped when it is hidden).
#include "platform/object/Component.h"
#include "platform/render/ParticleSystem.h"

class ParticleCue : public engine::Component {
  public:
    engine::ParticleEffect effect;
    float scale = 1;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    int _emitter = -1;
};
