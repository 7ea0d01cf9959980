#pragma once
// A drum: a membrane whose pitch drops after the hit, a second membrane mode, and a burst of filtered
// noise for the stick. Large slow settings give the big war drum (大鼓), small tight ones the
// opera's little drum.
#include "platform/audio/synth/Instrument.h"

namespace engine::synth {

struct DrumSettings {
    float sweep = 2.2f;       // pitch at the hit, as a multiple of the note's frequency
    float sweepTime = 0.04f;  // seconds for the sweep to settle
    float decay = 0.5f;       // seconds to -60 dB of the membrane
    float noise = 0.3f;       // stick noise level
    float noiseDecay = 0.06f;
    float noiseTone = 2500.0f;  // Hz, centre of the stick noise
};

class Drum final : public Instrument {
  public:
    explicit Drum(DrumSettings settings = {}) : _s(settings) {}
    float Tail(const NoteEvent&) const override { return _s.decay; }
    void Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const override;

  private:
    DrumSettings _s;
};

}  // namespace engine::synth
