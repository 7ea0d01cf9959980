#pragma once
// An instrument renders one note at a time into a mono buffer; the sequencer places, pans and mixes.
//
// Contract
// - frequency in Hz; duration = seconds the note is held; velocity in [0, 1]; bend = semitones the
//   pitch glides to over bendTime seconds (0 = none); vibrato = depth in semitones (0 = none).
// - Render ADDS into `out`, which holds Frames(duration + Tail(note)) samples, and must be the same
//   for the same note and seed. Output stays within about [-1, 1] at velocity 1.
#include <cstdint>
#include <span>

namespace engine::synth {

struct NoteEvent {
    float frequency = 440.0f;
    float duration = 0.5f;
    float velocity = 0.8f;
    float bend = 0.0f;
    float bendTime = 0.15f;
    float vibrato = 0.0f;
};

class Instrument {
  public:
    virtual ~Instrument() = default;
    // Seconds the note keeps sounding after its duration.
    virtual float Tail(const NoteEvent& note) const = 0;
    virtual void Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const = 0;
};

}  // namespace engine::synth
