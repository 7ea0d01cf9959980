/*
 * Adds one metallic hit to `out`: six square waves at inharmonic ratios are mixed with noise,
 * band-passed, high-passed an octave lower and shaped by a single decay. The note's duration plays
 * no part.
 */
#include "platform/audio/synth/Cymbal.h"

#include <array>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace engine::synth {

void Cymbal::Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const {
    SynthRandom rng(seed);
    constexpr std::array<float, 6> kRatio = {1.0f, 1.342f, 1.484f, 1.822f, 2.233f, 2.951f};
    std::array<float, 6> phase{}, step{};
    for (std::size_t k = 0; k < kRatio.size(); ++k) {
        // Scattered start phases keep the six squares from all switching together at the hit.
        phase[k] = rng.Unit();
        step[k] = note.frequency * kRatio[k] * kSampleTime;
    }
    Biquad band(BiquadType::BandPass, _s.tone, 0.9f);
    Biquad high(BiquadType::HighPass, _s.tone * 0.5f, 0.7f);
    Decay env(0.0008f, _s.decay);
    for (std::size_t n = 0; n < out.size(); ++n) {
        float metal = 0.0f;
        for (std::size_t k = 0; k < kRatio.size(); ++k) {
            phase[k] += step[k];
            if (phase[k] >= 1.0f) phase[k] -= 1.0f;
            metal += phase[k] < 0.5f ? 1.0f : -1.0f;
        }
        // Dividing by 6 brings the summed squares back to [-1, 1], so `noise` crossfades sources
        // of like range.
        const float x = metal * (1.0f - _s.noise) / 6.0f + rng.Bipolar() * _s.noise;
        out[n] += high.Process(band.Process(x)) * env.Next() * note.velocity * 1.2f;
        if ((n & 255) == 255 && env.silent()) break;
    }
    FadeOut(out, 0.01f);
}

}  // namespace engine::synth
