#pragma once
// Buffers of float samples at 44100 Hz and the finishing steps between a synthesised sound and a clip.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine::synth {

inline std::size_t Frames(float seconds) {
    return seconds > 0.0f ? static_cast<std::size_t>(seconds * 44100.0f + 0.5f) : 0;
}

struct StereoBuffer {
    std::vector<float> left, right;

    StereoBuffer() = default;
    explicit StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
};

float Peak(std::span<const float> samples);
float Rms(std::span<const float> samples);
// Scales so the largest absolute sample is `peak` (a silent buffer stays silent).
void NormalizePeak(std::span<float> samples, float peak);
void NormalizePeak(StereoBuffer& buffer, float peak);
// Linear fades over the first / last `seconds`, so a cut never clicks.
void FadeIn(std::span<float> samples, float seconds);
void FadeOut(std::span<float> samples, float seconds);
// Adds `source` into `target` from frame `at`, scaled by `gain` (what does not fit is dropped).
void MixInto(std::span<float> target, std::span<const float> source, std::size_t at, float gain = 1.0f);

// Mono float clip.
AudioClipPtr MakeClip(std::string name, std::vector<float> mono);
// Stereo clip stored as 16-bit samples (half the memory; the mixer plays it without a copy).
AudioClipPtr MakeClip(std::string name, const StereoBuffer& stereo);

}  // namespace engine::synth
