#pragma once
// A bamboo flute (dizi-like): a breathy tone rich in low harmonics, a chiff at the attack, vibrato
// that grows in as the note is held, and breath noise around the pitch.
#include "platform/audio/synth/Instrument.h"
#include "platform/audio/synth/Wavetable.h"

namespace engine::synth {

struct FluteSettings {
    float breath = 0.12f;  // level of the breath noise
    float buzz = 0.5f;     // 0 pure .. 1 reedy (the dizi membrane)
    float attack = 0.05f;
    float release = 0.12f;
};

class Flute final : public Instrument {
  public:
    explicit Flute(FluteSettings settings = {});
    float Tail(const NoteEvent&) const override { return _s.release + 0.05f; }
    void Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const override;

  private:
    FluteSettings _s;
    Wavetable _table;
};

}  // namespace engine::synth
