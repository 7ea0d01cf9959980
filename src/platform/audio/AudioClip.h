#pragma once
// A piece of sound held in memory: interleaved PCM at 44100 Hz, mono or stereo, 16-bit or float.
//
// Contract
// - Immutable once made; shared between the registry, sources and the mixer through shared_ptr, so a
//   clip stays alive while any channel still plays it.
// - Samples are interleaved (L R L R ... for stereo). Float samples are nominally in [-1, 1]; 16-bit
//   samples are full-scale signed.
// - length() is in seconds: frames() / kSampleRate.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class SampleFormat { Int16, Float32 };

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    // Float samples (interleaved when channels == 2). Throws std::invalid_argument for a channel count
    // other than 1 or 2 or a sample count that is not a multiple of it.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels,
                                                      std::vector<float> samples);
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int channels,
                                                      std::vector<std::int16_t> samples);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int frequency() const { return kSampleRate; }
    SampleFormat format() const { return _format; }
    // Frames (samples per channel).
    std::size_t frames() const { return _frames; }
    float length() const { return static_cast<float>(_frames) / kSampleRate; }

    // Sample of one channel at one frame as a float in [-1, 1] (a mono clip ignores `channel`).
    float Sample(std::size_t frame, int channel = 0) const;
    // The largest absolute sample value, as a float.
    float Peak() const;

    // The raw data in the clip's own format (the other span is empty).
    std::span<const float> floatData() const { return _float; }
    std::span<const std::int16_t> int16Data() const { return _int16; }

    // The clip as interleaved stereo 16-bit samples (mono is copied to both sides; float is clamped to
    // [-1, 1] and scaled). This is what the mixer plays.
    std::vector<std::int16_t> ToStereoInt16() const;

  private:
    AudioClip() = default;

    std::string _name;
    int _channels = 1;
    SampleFormat _format = SampleFormat::Float32;
    std::size_t _frames = 0;
    std::vector<float> _float;
    std::vector<std::int16_t> _int16;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
