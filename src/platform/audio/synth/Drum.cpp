/*
 * Adds one drum hit to `out`: two sines share a falling pitch, the second at 1.59 times the first
 * and dying sooner, with filtered noise on top. Each part has its own decay envelope.
 */
#include "platform/audio/synth/Drum.h"

#include <cmath>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace engine::synth {

void Drum::Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const {
    const Wavetable& sine = Wavetable::Sine();
    SynthRandom rng(seed);
    Decay body(0.001f, _s.decay);
    Decay overtone(0.001f, _s.decay * 0.35f);
    Decay stick(0.0005f, _s.noiseDecay);
    Biquad noiseBand(BiquadType::BandPass, _s.noiseTone, 0.8f);
    const float sweepFall = std::exp(-kSampleTime / std::max(_s.sweepTime, 0.001f));
    // Holds the excess over the note's pitch: a sweep of 2.2 starts a 100 Hz note at 220 Hz, and
    // the excess falls to about 37% after sweepTime.
    float sweep = _s.sweep - 1.0f;
    float p1 = 0.0f, p2 = 0.0f;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const float hz = note.frequency * (1.0f + sweep);
        sweep *= sweepFall;
        p1 += hz * kSampleTime;
        p2 += hz * 1.59f * kSampleTime;
        if (p1 >= 1.0f) p1 -= 1.0f;
        if (p2 >= 1.0f) p2 -= 1.0f;
        const float membrane = sine.At(p1) * body.Next() + 0.35f * sine.At(p2) * overtone.Next();
        // The stick's noise is over in a few hundredths of a second; its filter stops with it.
        const float noise =
            stick.silent() ? 0.0f : noiseBand.Process(rng.Bipolar()) * stick.Next() * _s.noise * 2.0f;
        out[n] += (membrane * 0.6f + noise) * note.velocity;
        // The overtone needs no test, as it decays faster than the body; the stick does, since its
        // decay is set separately.
        if ((n & 255) == 255 && body.silent() && stick.silent()) break;
    }
    FadeOut(out, 0.01f);
}

}  // namespace engine::synth
