#pragma once
// A plucked string (Karplus-Strong): a burst of noise circulating in a tuned, damped delay line. Bright
// settings with a long ring give a guzheng- or pipa-like pluck; pitch bends press the string.
#include "platform/audio/synth/Instrument.h"

namespace engine::synth {

struct PluckSettings {
    float brightness = 0.7f;      // 0 dull .. 1 very bright pluck
    float ring = 2.5f;            // seconds to -60 dB at 220 Hz (higher notes ring shorter)
    float pluckPosition = 0.18f;  // fraction of the string; lower is more nasal
    float mute = 0.25f;           // seconds to die away once released
};

class PluckString final : public Instrument {
  public:
    explicit PluckString(PluckSettings settings = {}) : _s(settings) {}
    float Tail(const NoteEvent& note) const override;
    void Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const override;

  private:
    PluckSettings _s;
};

}  // namespace engine::synth
