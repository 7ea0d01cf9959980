#pragma once
// The hatching effect of the start scene: while its object is shown, bursts of light and shell
// dust rise around it every `interval` seconds, and its glow ring (the first child) turns.
#include "platform/object/Component.h"

class HatchSparkle : public engine::Component {
  public:
    float interval = 0.35f;  // seconds between bursts
    float scale = 1.0f;      // size of each burst

    void OnEnable() override;
    void Update() override;

  private:
    float _next = 0;
    float _time = 0;
};
