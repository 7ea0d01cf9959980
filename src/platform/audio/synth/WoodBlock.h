#pragma once
// A hollow wooden block or clapper (梆子): two short resonant modes and a click.
#include "platform/audio/synth/Instrument.h"

namespace engine::synth {

class WoodBlock final : public Instrument {
  public:
    explicit WoodBlock(float decay = 0.07f) : _decay(decay) {}
    float Tail(const NoteEvent&) const override { return _decay * 2.0f; }
    void Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const override;

  private:
    float _decay;
};

}  // namespace engine::synth
