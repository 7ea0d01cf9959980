#pragma once
// A particle effect that keeps going while its object is shown: `effect` is started at the object's
// position every `interval` seconds (a trail emitter follows the object). Used for the beast's
// regeneration glow, its experience sparkle and the flying coins.
#include "platform/object/Component.h"
#include "platform/render/ParticleSystem.h"

class ParticleLoop : public engine::Component {
  public:
    engine::ParticleEffect effect;
    float interval = 0.3f;  // seconds between starts
    float scale = 1.0f;
    glm::vec3 offset{0};  // from the object's position, world units

    void OnEnable() override;
    void Update() override;

  private:
    float _next = 0;
};
