/*
 * Measures, scales, fades and mixes float samples, then turns a finished buffer into an audio
 * clip. The functions share no state and work on the caller's memory. Both normalisers take their
 * gain from Peak, and the fades and MixInto shorten their range to what the buffer holds, so an
 * overlong request is cut.
 */
#include "platform/audio/synth/SynthBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::synth {

float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

float Rms(std::span<const float> samples) {
    if (samples.empty()) return 0.0f;
    // Summed in double, since a float total would lose the small squares of a long buffer.
    double sum = 0.0;
    for (float v : samples) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void NormalizePeak(std::span<float> samples, float peak) {
    const float p = Peak(samples);
    if (p <= 0.0f) return;
    const float g = peak / p;
    for (float& v : samples) v *= g;
}

void NormalizePeak(StereoBuffer& buffer, float peak) {
    // One gain for both sides keeps the stereo balance: peaks of 0.5 and 0.25 with a target of 1
    // become 1 and 0.5.
    const float p = std::max(Peak(buffer.left), Peak(buffer.right));
    if (p <= 0.0f) return;
    const float g = peak / p;
    for (float& v : buffer.left) v *= g;
    for (float& v : buffer.right) v *= g;
}

void FadeIn(std::span<float> samples, float seconds) {
    const std::size_t n = std::min(samples.size(), Frames(seconds));
    for (std::size_t i = 0; i < n; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(std::span<float> samples, float seconds) {
    const std::size_t n = std::min(samples.size(), Frames(seconds));
    const std::size_t start = samples.size() - n;
    // With n = 4 the gains are 0.75, 0.5, 0.25 and 0, so the last sample is exactly silent.
    for (std::size_t i = 0; i < n; ++i)
        samples[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
}

void MixInto(std::span<float> target, std::span<const float> source, std::size_t at, float gain) {
    // Must come before the subtraction below, which is unsigned and would wrap.
    if (at >= target.size()) return;
    const std::size_t n = std::min(source.size(), target.size() - at);
    for (std::size_t i = 0; i < n; ++i) target[at + i] += source[i] * gain;
}

AudioClipPtr MakeClip(std::string name, std::vector<float> mono) {
    return AudioClip::FromFloat(std::move(name), 1, std::move(mono));
}

AudioClipPtr MakeClip(std::string name, const StereoBuffer& stereo) {
    std::vector<std::int16_t> pcm(stereo.frames() * 2);
    for (std::size_t f = 0; f < stereo.frames(); ++f) {
        // Clamped before scaling because larger values do not fit 16 bits: 1.5 is stored as 32767.
        pcm[2 * f] =
            static_cast<std::int16_t>(std::lrint(std::clamp(stereo.left[f], -1.0f, 1.0f) * 32767.0f));
        pcm[2 * f + 1] =
            static_cast<std::int16_t>(std::lrint(std::clamp(stereo.right[f], -1.0f, 1.0f) * 32767.0f));
    }
    return AudioClip::FromInt16(std::move(name), 2, std::move(pcm));
}

}  // namespace engine::synth
