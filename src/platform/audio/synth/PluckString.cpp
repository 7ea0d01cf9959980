#include "platform/audio/synth/PluckString.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/synth/OnePole.h"
#include "platform/audio/synth/Pitch.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace engine::synth {

namespace {

float RingSeconds(const PluckSettings& s, float hz) {
    return s.ring * std::sqrt(220.0f / std::max(hz, 20.0f));
}

}  // namespace

float PluckString::Tail(const NoteEvent& note) const {
    // Once let go the string is damped quickly, but a short note still rings out for a while.
    return std::min(_s.mute + 0.05f, RingSeconds(_s, note.frequency));
}

void PluckString::Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const {
    SynthRandom rng(seed);
    const float hz = std::clamp(note.frequency, 20.0f, 4000.0f);
    const float basePeriod = kSampleRate / hz;
    // Room for bends down to two semitones and vibrato.
    const std::size_t size = static_cast<std::size_t>(basePeriod * 1.2f) + 4;
    std::vector<float> line(size, 0.0f);

    // The excitation: low-passed noise (brightness) minus a delayed copy of itself (pluck position).
    const auto p = static_cast<std::size_t>(basePeriod);
    std::vector<float> burst(p + 1);
    OnePole tone(400.0f + _s.brightness * _s.brightness * 9000.0f);
    for (float& v : burst) v = tone.LowPass(rng.Bipolar());
    const auto comb = std::max<std::size_t>(1, static_cast<std::size_t>(_s.pluckPosition * basePeriod));
    float mean = 0.0f;
    for (std::size_t i = p; i-- > 0;) {
        if (i >= comb) burst[i] -= burst[i - comb];
        mean += burst[i];
    }
    mean /= static_cast<float>(p);
    float peak = 1e-6f;
    for (std::size_t i = 0; i < p; ++i) peak = std::max(peak, std::fabs(burst[i] - mean));
    for (std::size_t i = 0; i < p; ++i) line[i] = (burst[i] - mean) / peak;

    const float gainHeld = std::pow(0.001f, 1.0f / (hz * RingSeconds(_s, hz)));
    const float gainMuted = std::pow(0.001f, 1.0f / (hz * std::max(_s.mute, 0.02f)));
    const std::size_t held = Frames(note.duration);
    const float velocity = note.velocity * 0.7f;
    const bool moving = note.bend != 0.0f || note.vibrato != 0.0f;
    const float bendRate = 1.0f / std::max(note.bendTime, 0.001f);
    float period = basePeriod - 0.5f;  // the two-point average adds half a sample
    float lastDelayed = 0.0f;
    float vibPhase = 0.0f;
    const auto isize = static_cast<std::ptrdiff_t>(size);
    std::ptrdiff_t write = 0;
    std::size_t quiet = 0;
    for (std::size_t n = 0; n < out.size(); ++n, write = write + 1 == isize ? 0 : write + 1) {
        if (n < p) {
            out[n] += line[n] * velocity;
            continue;
        }
        if (moving && (n & 15) == 0) {  // bends and vibrato at a control rate
            const float t = static_cast<float>(n) * kSampleTime;
            float semis = note.bend * std::min(1.0f, t * bendRate);
            if (note.vibrato != 0.0f) {
                vibPhase += 16.0f * 5.5f * kSampleTime;
                semis += note.vibrato * TableSin(vibPhase) * std::min(1.0f, t * 4.0f);
            }
            period = std::min(basePeriod / SemitoneRatio(semis), static_cast<float>(size - 2)) - 0.5f;
        }
        // Read `period` samples back from the write position, between two stored samples.
        const auto whole = static_cast<std::ptrdiff_t>(period);
        const float frac = period - static_cast<float>(whole);
        std::ptrdiff_t r0 = write - whole;
        if (r0 < 0) r0 += isize;
        const std::ptrdiff_t r1 = r0 == 0 ? isize - 1 : r0 - 1;
        const float delayed = line[r0] + frac * (line[r1] - line[r0]);
        const float y = 0.5f * (delayed + lastDelayed) * (n < held ? gainHeld : gainMuted);
        lastDelayed = delayed;
        line[write] = y;
        out[n] += y * velocity;
        quiet = std::fabs(y) < 1e-4f ? quiet + 1 : 0;
        if (n >= held && quiet > size) break;  // the whole string has died away
    }
    FadeOut(out, 0.01f);
}

}  // namespace engine::synth
