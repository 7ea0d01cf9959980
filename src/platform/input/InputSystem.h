#pragma once
// Plugs the input system into the engine's frame: first thing of every frame, the queued device
// events become this frame's input state (Input::RunFrame with the real frame time).
#include "platform/engine/Engine.h"

namespace engine {

class InputSystem : public EngineSystem {
  public:
    static constexpr int kOrder = -1000;
    int order() const override { return kOrder; }
    void EarlyUpdate() override;
};

}  // namespace engine
