#include "content/sounds/SoundKit.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/OnePole.h"
#include "platform/audio/synth/Pitch.h"
#include "platform/audio/synth/Reverb.h"
#include "platform/audio/synth/Sweep.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace sounds {

using namespace engine::synth;

namespace {

// The part of `out` a sound of `length` at `at` covers, growing the buffer to hold it.
std::span<float> Span(Buffer& out, float at, float length) {
    const std::size_t start = Frames(at), n = Frames(length);
    if (out.size() < start + n) out.resize(start + n, 0.0f);
    return std::span<float>(out.data() + start, n);
}

}  // namespace

void Tone(Buffer& out, float at, float length, Waveform wave, float from, float to, float gain,
          float attack) {
    auto s = Span(out, at, length);
    Oscillator osc(wave, from);
    Decay env(attack, std::max(length - attack, 0.01f));
    Sweep pitch(from, to, s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        osc.SetFrequency(pitch.Next());
        s[i] += osc.Next() * env.Next() * gain;
    }
    FadeOut(s, 0.005f);
}

void Noise(Buffer& out, float at, float length, float from, float to, float q, float gain, std::uint32_t seed,
           float attack) {
    auto s = Span(out, at, length);
    SynthRandom rng(seed);
    Biquad band;
    Decay env(attack, std::max(length - attack, 0.01f));
    // The filter follows the sweep every 32 samples (its coefficients are costly to work out).
    Sweep centre(from, to, s.size() / 32 + 1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((i & 31) == 0) {
            const float hz = centre.Next();
            if (q > 0.0f)
                band.Set(BiquadType::BandPass, hz, q);
            else
                band.Set(BiquadType::LowPass, hz, 0.707f);
        }
        s[i] += band.Process(rng.Bipolar()) * env.Next() * gain * (q > 0.0f ? 2.0f : 1.0f);
    }
    FadeOut(s, 0.005f);
}

void Voice(Buffer& out, float at, const Cry& c, std::uint32_t seed) {
    auto s = Span(out, at, c.length);
    SynthRandom rng(seed);
    Oscillator saw(Waveform::Saw, c.from, seed);
    Biquad f1(BiquadType::BandPass, c.formant1, 4.0f), f2(BiquadType::BandPass, c.formant2, 5.0f);
    Biquad body(BiquadType::LowPass, std::max(c.formant2 * 2.0f, 1500.0f), 0.7f);
    OnePole jitter(25.0f * 8.0f), flutter(60.0f * 8.0f);
    float am = 1.0f;
    const std::size_t attack = std::max<std::size_t>(1, Frames(c.attack));
    const std::size_t release = std::max<std::size_t>(1, Frames(std::min(0.25f, c.length * 0.4f)));
    Sweep pitch(c.from, c.to, s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float glide = pitch.Next();
        // Slow random pitch wander and fast amplitude flutter make a voice instead of a synth tone.
        // Both are slow next to the sample rate: drawn every 8 samples (their filters run at 1/8 rate,
        // hence the eightfold cutoffs).
        if ((i & 7) == 0) {
            const float wander = jitter.LowPass(rng.Bipolar()) * c.rough * 4.0f;
            saw.SetFrequency(glide * (1.0f + wander * 0.08f));
            am = 1.0f - c.rough * 0.7f * (0.5f + 0.5f * flutter.LowPass(rng.Bipolar()) * 6.0f);
        }
        const float src = saw.Next() * (1.0f - c.breath) + rng.Bipolar() * c.breath;
        float x = f1.Process(src) * 1.6f + f2.Process(src) * 1.0f + body.Process(src) * 0.25f;
        float env = 1.0f;
        if (i < attack) env = static_cast<float>(i) / static_cast<float>(attack);
        if (i + release > s.size()) env *= static_cast<float>(s.size() - i) / static_cast<float>(release);
        // A soft saturation (a rational tanh) gives the voice grit without hard clipping.
        x *= 1.5f;
        x = std::clamp(x, -3.0f, 3.0f);
        x = x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
        s[i] += x * std::max(am, 0.0f) * env * c.gain;
    }
}

void Play(Buffer& out, float at, const Instrument& instrument, float midi, float length, float velocity,
          std::uint32_t seed) {
    NoteEvent e;
    e.frequency = MidiToHz(midi);
    e.duration = length;
    e.velocity = velocity;
    std::vector<float> note(Frames(length + instrument.Tail(e)), 0.0f);
    instrument.Render(e, note, seed);
    FadeIn(note, 0.0015f);
    auto s = Span(out, at, static_cast<float>(note.size()) / 44100.0f);
    for (std::size_t i = 0; i < s.size() && i < note.size(); ++i) s[i] += note[i];
}

void Room(Buffer& out, float wet, float size, float tail) {
    out.resize(out.size() + Frames(tail), 0.0f);
    Reverb room(ReverbSettings{size, 0.35f, 1.0f});
    constexpr std::size_t kBlock = 512;
    float l[kBlock], r[kBlock];
    for (std::size_t b = 0; b < out.size(); b += kBlock) {
        const std::size_t n = std::min(kBlock, out.size() - b);
        room.Process(out.data() + b, l, r, n);
        for (std::size_t i = 0; i < n; ++i) out[b + i] += (l[i] + r[i]) * 0.5f * wet;
    }
}

engine::AudioClipPtr Finish(std::string name, Buffer samples, float peak) {
    if (samples.empty()) samples.assign(Frames(0.05f), 0.0f);
    // Rooms and gongs leave long inaudible tails: cut below -54 dB of the peak (kept: 50 ms).
    const float floor = Peak(samples) * 0.002f;
    std::size_t last = samples.size();
    while (last > 0 && std::fabs(samples[last - 1]) < floor) --last;
    samples.resize(std::max(std::min(samples.size(), last + Frames(0.05f)), Frames(0.05f)));
    // Growls and glides leave a little offset; a 20 Hz high-pass takes it out.
    OnePole dc(20.0f);
    for (float& v : samples) v = dc.HighPass(v);
    NormalizePeak(samples, peak);
    FadeIn(samples, 0.001f);
    FadeOut(samples, std::min(0.03f, static_cast<float>(samples.size()) / 44100.0f * 0.2f));
    return MakeClip(std::move(name), std::move(samples));
}

}  // namespace sounds
