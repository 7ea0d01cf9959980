#pragma once
// Particles of an effect object, played at the object while it is shown: one burst when shown
// (`interval` 0), or a burst every `interval` seconds for as long as it stays shown. Each burst
// starts at a random point of a horizontal disc of `spread` metres around the object (plus
// `offset` in the object's space), so a fog or a fire field covers its whole area.
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/render/ParticleSystem.h"

class EffectEmitter final : public engine::Component {
  public:
    engine::ParticleEffect effect;
    float interval = 0;  // seconds between bursts; 0: one burst when shown
    float spread = 0;    // metres
    float scale = 1;
    glm::vec3 offset{0};
    int perBurst = 1;  // bursts at once, each at its own point

    void OnEnable() override;
    void Update() override;

  private:
    void Emit();
    float _next = 0;
    bool _burstDone = false;
};
