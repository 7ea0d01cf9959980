/*
 * Adds one flute note to `out`: a wavetable tone and band-passed breath noise share the main
 * envelope, while a short chiff has its own. Pitch and tremolo are refreshed every 16 samples and
 * held in between; the first refresh falls on sample 0, before `step` is used.
 */
#include "platform/audio/synth/Flute.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Pitch.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace engine::synth {

Flute::Flute(FluteSettings s)
    : _s(s),
      _table({1.0f, 0.45f * (0.5f + s.buzz), 0.22f * (0.3f + s.buzz), 0.12f * s.buzz, 0.08f * s.buzz,
              0.05f * s.buzz}) {}

void Flute::Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const {
    SynthRandom rng(seed);
    Envelope env(Adsr{_s.attack, 0.15f, 0.82f, _s.release});
    Decay chiffEnv(0.002f, 0.06f);
    Biquad breathBand(BiquadType::BandPass, note.frequency * 2.0f, 1.2f);
    Biquad chiffBand(BiquadType::BandPass, std::min(note.frequency * 4.0f, 9000.0f), 2.0f);
    const std::size_t held = Frames(note.duration);
    // A vibrato of 0 means unset and picks the default depth, so a nearly straight tone needs a
    // tiny nonzero value.
    const float vibDepth = note.vibrato != 0.0f ? note.vibrato : 0.12f;
    float phase = 0.0f, vibPhase = 0.0f, step = 0.0f, tremolo = 1.0f;
    for (std::size_t n = 0; n < out.size(); ++n) {
        if (n == held) env.NoteOff();
        // Vibrato and bends move slowly: they are worked out every 16 samples.
        if ((n & 15) == 0) {
            const float t = static_cast<float>(n) * kSampleTime;
            vibPhase += 16.0f * 5.2f * kSampleTime;
            // Vibrato starts after 0.2 s and is at full depth by 0.6 s.
            float semis = vibDepth * TableSin(vibPhase) * std::clamp((t - 0.2f) * 2.5f, 0.0f, 1.0f);
            if (note.bend != 0.0f) semis += note.bend * std::min(1.0f, t / std::max(note.bendTime, 0.001f));
            step = note.frequency * SemitoneRatio(semis) * kSampleTime;
            // A slight tremolo from the breath goes with the vibrato.
            tremolo = 1.0f + 0.06f * TableSin(vibPhase + 0.25f);
        }
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
        const float e = env.Next();
        const float tone = _table.At(phase) * tremolo;
        const float noise = rng.Bipolar();
        const float breath = breathBand.Process(noise) * _s.breath * 3.0f;
        // The chiff is over within a tenth of a second; its filter stops with it.
        const float chiff = chiffEnv.silent() ? 0.0f : chiffBand.Process(noise) * chiffEnv.Next() * 0.5f;
        // The chiff skips the main envelope, so it is heard at once while `e` is still climbing
        // through the attack.
        out[n] += (tone * 0.55f + breath) * e * note.velocity + chiff * note.velocity;
    }
    FadeOut(out, 0.01f);
}

}  // namespace engine::synth
