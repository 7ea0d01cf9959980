#pragma once
// Draws what the desktop host shows over the game, as a phone's host application would: its toasts
// (fading out at the end of their time) and a placeholder strip where a banner ad would be.
#include "platform/engine/Engine.h"

class HostOverlay final : public engine::EngineSystem {
  public:
    static constexpr int kOrder = 1100;  // over the game's interface
    int order() const override { return kOrder; }
    void Render() override;
};
