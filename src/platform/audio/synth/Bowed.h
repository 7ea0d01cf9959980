#pragma once
// A bowed two-string fiddle (erhu-like): a saw through a nasal body, slow bow attack and a wide,
// singing vibrato; slides come from `bend`.
#include "platform/audio/synth/Instrument.h"

namespace engine::synth {

struct BowedSettings {
    float attack = 0.09f;
    float release = 0.2f;
    float brightness = 0.5f;
};

class Bowed final : public Instrument {
  public:
    explicit Bowed(BowedSettings settings = {}) : _s(settings) {}
    float Tail(const NoteEvent&) const override { return _s.release + 0.05f; }
    void Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const override;

  private:
    BowedSettings _s;
};

}  // namespace engine::synth
