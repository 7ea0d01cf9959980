/*
 * Adds one bowed note to what `out` already holds. A saw and a little band-passed noise go through
 * a low-pass and a peak filter, then are scaled by the envelope and the velocity. Pitch is
 * refreshed every 16 samples, the rest on each sample.
 */
#include "platform/audio/synth/Bowed.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Pitch.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace engine::synth {

void Bowed::Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const {
    SynthRandom rng(seed);
    Oscillator saw(Waveform::Saw, note.frequency, seed);
    Envelope env(Adsr{_s.attack, 0.25f, 0.85f, _s.release});
    // The cutoff follows the pitch: 440 Hz at brightness 0.5 gives 440 * 3.5 + 600 = 2140 Hz.
    Biquad body(BiquadType::LowPass,
                std::min(note.frequency * (2.0f + 3.0f * _s.brightness) + 600.0f, 8000.0f), 0.9f);
    Biquad nasal(BiquadType::Peak, 1600.0f, 1.5f, 5.0f);
    Biquad bowNoise(BiquadType::BandPass, 3000.0f, 0.7f);
    const std::size_t held = Frames(note.duration);
    const float vibDepth = note.vibrato != 0.0f ? note.vibrato : 0.25f;
    float vibPhase = 0.0f;
    for (std::size_t n = 0; n < out.size(); ++n) {
        if (n == held) env.NoteOff();
        if ((n & 15) == 0) {  // vibrato and slides at a control rate
            const float t = static_cast<float>(n) * kSampleTime;
            // Advances a 6 Hz cycle by 16 samples; this 16 must match the mask above or the
            // vibrato changes speed.
            vibPhase += 16.0f * 6.0f * kSampleTime;
            // Vibrato is absent until 0.12 s and reaches full depth a third of a second later.
            float semis = vibDepth * TableSin(vibPhase) * std::clamp((t - 0.12f) * 3.0f, 0.0f, 1.0f);
            if (note.bend != 0.0f) semis += note.bend * std::min(1.0f, t / std::max(note.bendTime, 0.001f));
            saw.SetFrequency(note.frequency * SemitoneRatio(semis));
        }
        const float e = env.Next();
        float x = body.Process(saw.Next() + bowNoise.Process(rng.Bipolar()) * 0.15f);
        x = nasal.Process(x);
        out[n] += x * e * note.velocity * 0.5f;
    }
    FadeOut(out, 0.01f);
}

}  // namespace engine::synth
