/*
 * Mixes two slightly detuned readings of one wavetable, then low-passes and envelopes the sum,
 * starting the release once the held time is over.
 */
#include "platform/audio/synth/ReedPad.h"

#include <cmath>

#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/OnePole.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace engine::synth {

ReedPad::ReedPad(ReedPadSettings s) : _s(s), _table({1.0f, 0.55f, 0.42f, 0.3f, 0.22f, 0.15f, 0.1f, 0.07f}) {}

void ReedPad::Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const {
    SynthRandom rng(seed);
    Envelope env(Adsr{_s.attack, 0.4f, 0.85f, _s.release});
    OnePole lp1(_s.cutoff);
    // Applied up and down: 6 cents at 440 Hz gives about 441.5 and 438.5 Hz, which beat three
    // times a second.
    const float detune = std::exp2(_s.detuneCents / 1200.0f);
    const float step1 = note.frequency * detune * kSampleTime;
    const float step2 = note.frequency / detune * kSampleTime;
    // Start phases come from the seed, so the same seed repeats the same beating.
    float p1 = rng.Unit(), p2 = rng.Unit();
    const std::size_t held = Frames(note.duration);
    for (std::size_t n = 0; n < out.size(); ++n) {
        if (n == held) env.NoteOff();
        p1 += step1;
        p2 += step2;
        if (p1 >= 1.0f) p1 -= 1.0f;
        if (p2 >= 1.0f) p2 -= 1.0f;
        const float x = 0.5f * (_table.At(p1) + _table.At(p2));
        out[n] += lp1.LowPass(x) * env.Next() * note.velocity * 0.5f;
    }
    FadeOut(out, 0.01f);
}

}  // namespace engine::synth
