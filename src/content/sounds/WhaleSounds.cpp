// The whale's calls and the hatching egg (declared in CreatureSounds.h).
#include <cmath>

#include "content/sounds/CreatureSounds.h"
#include "content/sounds/Instruments.h"
#include "content/sounds/SoundKit.h"
#include "platform/audio/synth/FlushDenormals.h"
#include "platform/audio/synth/SynthBuffer.h"
#include "platform/audio/synth/SynthRandom.h"

namespace sounds {

namespace {

using engine::synth::SynthRandom;

// The long, sliding song of a whale: a clean low voice with hollow formants.
void Song(Buffer& b, float at, float from, float to, float length, std::uint32_t seed, float gain = 1.0f) {
    Voice(b, at,
          Cry{.from = from,
              .to = to,
              .length = length,
              .rough = 0.05f,
              .formant1 = 320,
              .formant2 = 760,
              .breath = 0.05f,
              .attack = length * 0.3f,
              .gain = gain},
          seed);
    Tone(b, at, length, Waveform::Sine, from * 0.5f, to * 0.5f, 0.3f * gain, length * 0.3f);
}

// Water: splashes are noise bursts with bubbles (short sine chirps up).
void Bubbles(Buffer& b, float at, float length, int count, std::uint32_t seed) {
    SynthRandom rng(seed);
    for (int i = 0; i < count; ++i) {
        const float t = at + rng.Unit() * length;
        const float f = rng.Range(300, 1100);
        Tone(b, t, rng.Range(0.02f, 0.06f), Waveform::Sine, f, f * 2.2f, rng.Range(0.1f, 0.3f), 0.002f);
    }
}

Buffer Arrival() {
    Buffer b;
    Song(b, 0.0f, 90, 140, 1.2f, 1);
    Song(b, 1.0f, 140, 70, 1.6f, 2);
    Bubbles(b, 0.0f, 2.5f, 25, 3);
    Room(b, 0.45f, 0.9f, 1.2f);
    return b;
}

Buffer Announce() {
    Buffer b;
    Song(b, 0.0f, 60, 110, 1.3f, 10);
    Noise(b, 0.0f, 1.5f, 200, 100, 0.0f, 0.6f, 11, 0.4f);
    Room(b, 0.4f, 0.9f, 1.0f);
    return b;
}

Buffer TornadoFollowUp() {
    Buffer b;
    Song(b, 0.0f, 120, 80, 0.8f, 20, 0.8f);
    Noise(b, 0.1f, 1.2f, 600, 1500, 2.0f, 0.5f, 21, 0.4f);
    Room(b, 0.35f, 0.85f, 0.8f);
    return b;
}

Buffer BurstFollowUp() {
    Buffer b;
    Song(b, 0.0f, 100, 60, 0.9f, 30, 0.9f);
    Bubbles(b, 0.2f, 0.8f, 15, 31);
    Room(b, 0.35f, 0.85f, 0.8f);
    return b;
}

Buffer Tornado() {
    Buffer b;
    // A spinning column of water: a band of noise swept up and down, with a slow whirl.
    Noise(b, 0.0f, 1.0f, 300, 1800, 2.5f, 0.7f, 40, 0.5f);
    Noise(b, 0.8f, 1.2f, 1800, 400, 2.5f, 0.7f, 41, 0.1f);
    Noise(b, 0.0f, 2.0f, 150, 150, 0.0f, 0.6f, 42, 0.6f);
    Bubbles(b, 0.2f, 1.6f, 30, 43);
    Room(b, 0.3f, 0.85f, 0.8f);
    return b;
}

Buffer Burst() {
    Buffer b;
    // A wave bursting: a boom, a wide splash and falling spray.
    Tone(b, 0.0f, 0.6f, Waveform::Sine, 80, 35, 0.9f, 0.002f);
    Noise(b, 0.0f, 0.8f, 2500, 400, 0.0f, 1.0f, 50, 0.004f);
    Noise(b, 0.15f, 1.2f, 5000, 2500, 1.0f, 0.35f, 51, 0.1f);
    Bubbles(b, 0.1f, 1.0f, 40, 52);
    Room(b, 0.3f, 0.85f, 0.8f);
    return b;
}

Buffer Shield() {
    Buffer b;
    // A dome of water rising: a shimmering chord of chimes over a soft swell.
    const Instruments& ins = Instruments::Get();
    const float chord[] = {74, 78, 81, 86, 90};
    for (int i = 0; i < 5; ++i) Play(b, 0.08f * i, ins.chime, chord[i], 0.6f, 0.45f, 60 + i);
    Play(b, 0.0f, ins.sheng, 62, 1.2f, 0.5f, 66);
    Noise(b, 0.0f, 1.5f, 1500, 6000, 3.0f, 0.25f, 67, 0.6f);
    Room(b, 0.4f, 0.88f, 1.0f);
    return b;
}

}  // namespace

std::string WhaleSoundName(int index) {
    static constexpr const char* kNames[kWhaleSoundCount] = {
        "Arrival", "SkillCall", "TornadoFollowUp", "BurstFollowUp", "Tornado", "Burst", "Shield"};
    if (index < 0 || index >= kWhaleSoundCount) return {};
    return std::string("Whale/") + std::to_string(index) + " " + kNames[index];
}

engine::AudioClipPtr MakeWhaleSound(int index) {
    const engine::synth::FlushDenormals fastFloats;
    static constexpr Buffer (*kMake[kWhaleSoundCount])() = {Arrival, Announce, TornadoFollowUp, BurstFollowUp,
                                                            Tornado, Burst,    Shield};
    if (index < 0 || index >= kWhaleSoundCount) return nullptr;
    return Finish(WhaleSoundName(index), kMake[index](), 0.85f);
}

engine::AudioClipPtr MakeHatchingSound() {
    const engine::synth::FlushDenormals fastFloats;
    // A two-second loop: a humming chord whose partials all complete whole cycles in the loop (so the
    // end meets the start in phase), a slow swell, and shell cracks away from the seam.
    constexpr float kLength = 2.0f;
    const std::size_t n = engine::synth::Frames(kLength);
    Buffer b(n, 0.0f);
    const float partials[] = {147.0f, 220.5f, 294.0f, 370.0f, 441.0f};  // multiples of 1/kLength Hz
    const float levels[] = {0.5f, 0.35f, 0.3f, 0.15f, 0.12f};
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        const float swell = 0.75f + 0.25f * std::sin(2.0f * 3.14159265f * t / kLength);
        float x = 0.0f;
        for (int k = 0; k < 5; ++k) x += levels[k] * std::sin(2.0f * 3.14159265f * partials[k] * t);
        b[i] = x * swell * 0.35f;
    }
    SynthRandom rng(77);
    for (int i = 0; i < 5; ++i) {
        const float at = 0.2f + rng.Unit() * 1.5f;
        Noise(b, at, 0.03f, rng.Range(2500, 4500), 2000, 3.0f, 0.35f, 80 + i);
        Play(b, at, Instruments::Get().clapper, 96, 0.02f, 0.25f, 90 + i);
    }
    b.resize(n);
    engine::synth::NormalizePeak(b, 0.7f);
    return engine::synth::MakeClip(kHatchingSoundName, std::move(b));
}

}  // namespace sounds
