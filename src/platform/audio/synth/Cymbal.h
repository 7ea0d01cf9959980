#pragma once
// Cymbals (铙钹) and small bells of metal: a cluster of inharmonic square waves and noise, band-passed
// high. A short decay gives a closed hat-like tick, a long one a crash.
#include "platform/audio/synth/Instrument.h"

namespace engine::synth {

struct CymbalSettings {
    float decay = 0.8f;
    float tone = 7000.0f;  // Hz, centre of the band
    float noise = 0.5f;    // noise against metal (0..1)
};

class Cymbal final : public Instrument {
  public:
    explicit Cymbal(CymbalSettings settings = {}) : _s(settings) {}
    float Tail(const NoteEvent&) const override { return _s.decay; }
    void Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const override;

  private:
    CymbalSettings _s;
};

}  // namespace engine::synth
