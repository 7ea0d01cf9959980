#pragma once
// A gong: inharmonic partials with their own decays and a pitch glide after the strike. A rising glide
// is the opera's small gong (小锣), a falling one or none with a long ring the big gong (大锣).
#include "platform/audio/synth/Instrument.h"

namespace engine::synth {

struct GongSettings {
    float glide = 0.0f;  // semitones the pitch moves after the strike
    float glideTime = 0.15f;
    float ring = 3.0f;        // seconds to -60 dB of the lowest partial
    float brightness = 0.8f;  // 0..1, level of the upper partials
    float shimmer = 0.15f;    // swelling noise of a large plate
};

class Gong final : public Instrument {
  public:
    explicit Gong(GongSettings settings = {}) : _s(settings) {}
    float Tail(const NoteEvent&) const override { return _s.ring; }
    void Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const override;

  private:
    GongSettings _s;
};

}  // namespace engine::synth
