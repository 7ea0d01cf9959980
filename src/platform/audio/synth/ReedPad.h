#pragma once
// A soft held chord voice (sheng-like mouth organ): two slightly detuned reedy tables, slow swell.
#include "platform/audio/synth/Instrument.h"
#include "platform/audio/synth/Wavetable.h"

namespace engine::synth {

struct ReedPadSettings {
    float attack = 0.3f;
    float release = 0.6f;
    float cutoff = 2500.0f;  // Hz
    float detuneCents = 6.0f;
};

class ReedPad final : public Instrument {
  public:
    explicit ReedPad(ReedPadSettings settings = {});
    float Tail(const NoteEvent&) const override { return _s.release + 0.1f; }
    void Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const override;

  private:
    ReedPadSettings _s;
    Wavetable _table;
};

}  // namespace engine::synth
