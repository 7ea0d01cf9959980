#pragma once
// A struck bell or chime by frequency modulation: the modulation index falls with the ring, so the
// strike is bright and the tail pure. ratio 1.4 gives bronze bells, 3.5 a glassy chime.
#include "platform/audio/synth/Instrument.h"

namespace engine::synth {

struct FmBellSettings {
    float ratio = 1.4f;
    float index = 3.0f;
    float ring = 2.0f;        // seconds to -60 dB
    float brightFall = 0.4f;  // seconds for the index to fall to a third
};

class FmBell final : public Instrument {
  public:
    explicit FmBell(FmBellSettings settings = {}) : _s(settings) {}
    float Tail(const NoteEvent&) const override { return _s.ring; }
    void Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const override;

  private:
    FmBellSettings _s;
};

}  // namespace engine::synth
