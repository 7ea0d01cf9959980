#include "platform/audio/synth/Gong.h"

#include <array>
#include <cmath>

#include "platform/audio/synth/Biquad.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/SynthBuffer.h"

namespace engine::synth {

namespace {

constexpr std::array<float, 7> kRatio = {1.0f, 1.47f, 1.98f, 2.56f, 3.11f, 3.77f, 4.53f};
constexpr std::array<float, 7> kLevel = {1.0f, 0.75f, 0.6f, 0.5f, 0.38f, 0.3f, 0.22f};

}  // namespace

void Gong::Render(const NoteEvent& note, std::span<float> out, std::uint32_t seed) const {
    SynthRandom rng(seed);
    constexpr std::size_t K = kRatio.size();
    // Each partial is a rotating phasor (cos, sin): two multiplies and adds a sample, no table or
    // library call; the rotation is updated only while the pitch still glides.
    std::array<float, K> re{}, im{}, cr{}, ci{}, level{}, fall{};
    float bright = 1.0f;
    for (std::size_t k = 0; k < K; ++k) {
        const float phase = rng.Unit() * 6.2831853f;
        re[k] = std::cos(phase);
        im[k] = std::sin(phase);
        level[k] = kLevel[k] * bright;
        bright *= _s.brightness;
        const float ring = _s.ring / (1.0f + 0.45f * static_cast<float>(k));
        fall[k] = std::exp(std::log(0.001f) / (ring * kSampleRate));
    }
    Biquad shimmerBand(BiquadType::BandPass, std::min(note.frequency * 6.0f, 8000.0f), 1.5f);
    Decay strike(0.0005f, 0.05f);
    const float glideFall = std::exp(-64.0f * kSampleTime / std::max(_s.glideTime, 0.001f));
    float glideLeft = 1.0f;
    bool gliding = true;
    std::size_t active = K;
    const std::size_t attack = Frames(0.003f);
    const float nyquistLimit = 0.45f;
    for (std::size_t n = 0; n < out.size(); ++n) {
        if ((n & 63) == 0) {
            if (gliding) {
                const float base =
                    note.frequency * std::exp2(_s.glide * (1.0f - glideLeft) / 12.0f) * kSampleTime;
                for (std::size_t k = 0; k < K; ++k) {
                    const float w = 6.2831853f * std::min(base * kRatio[k], nyquistLimit);
                    cr[k] = std::cos(w);
                    ci[k] = std::sin(w);
                }
                glideLeft *= glideFall;
                gliding = _s.glide != 0.0f && glideLeft > 1e-3f;
            }
            // Keep the phasors on the unit circle (rounding would slowly change their size).
            for (std::size_t k = 0; k < K; ++k) {
                const float g = 1.5f - 0.5f * (re[k] * re[k] + im[k] * im[k]);
                re[k] *= g;
                im[k] *= g;
            }
        }
        float x = 0.0f;
        for (std::size_t k = 0; k < active; ++k) {
            const float r = re[k] * cr[k] - im[k] * ci[k];
            im[k] = re[k] * ci[k] + im[k] * cr[k];
            re[k] = r;
            x += im[k] * level[k];
            level[k] *= fall[k];
        }
        const float t = static_cast<float>(n) * kSampleTime;
        // The shimmer swells after the strike and fades with the ring.
        const float swell = _s.shimmer * std::min(1.0f, t * 3.0f) * level[0];
        const float noise = rng.Bipolar();
        x += shimmerBand.Process(noise) * swell * 4.0f + noise * strike.Next() * 0.3f;
        if (n < attack) x *= static_cast<float>(n) / static_cast<float>(attack);
        out[n] += x * note.velocity * 0.28f;
        if ((n & 255) == 255 && n > attack) {
            if (level[0] < 1e-3f) break;  // inaudible from here on
            // The upper partials die first; they leave the loop as they go.
            while (active > 1 && level[active - 1] < 1e-4f) --active;
        }
    }
    FadeOut(out, 0.05f);
}

}  // namespace engine::synth
