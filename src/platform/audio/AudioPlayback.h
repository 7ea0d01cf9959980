#pragma once
// The audio system plugged into the engine's frame: owns the AudioSystem, makes it the current one
// (engine::Audio()) and, at the end of every frame, takes in the sounds that ended.
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace engine {

class AudioPlayback final : public EngineSystem {
  public:
    explicit AudioPlayback(AudioOptions options = {});
    ~AudioPlayback() override;

    AudioSystem& audio() { return _audio; }
    void EndFrame() override;

  private:
    AudioSystem _audio;
};

}  // namespace engine
