/*
 * Builds immutable clips from sample vectors and reads them back as floats or as stereo 16-bit
 * data. Both factories check the shape first, then move the samples into the vector that matches
 * the format and leave the other empty. The readers rely on that: they pick the vector by format
 * or, for the peak, scan both.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

void CheckShape(const std::string& name, int channels, std::size_t samples) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("audio clip \"" + name + "\": " + std::to_string(channels) +
                                    " channels (only mono and stereo are supported)");
    }
    // Channels is 1 or 2 by now, so only stereo can fail here: 5 samples would leave half a frame.
    if (samples % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip \"" + name + "\": " + std::to_string(samples) +
                                    " samples do not fill whole stereo frames");
    }
}

std::int16_t ToInt16(float v) {
    v = std::clamp(v, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
    return static_cast<std::int16_t>(std::lrint(v * 32767.0f));
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int channels,
                                                      std::vector<float> samples) {
    CheckShape(name, channels, samples.size());
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_channels = channels;
    clip->_format = SampleFormat::Float32;
    clip->_frames = samples.size() / static_cast<std::size_t>(channels);
    clip->_float = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int channels,
                                                      std::vector<std::int16_t> samples) {
    CheckShape(name, channels, samples.size());
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_channels = channels;
    clip->_format = SampleFormat::Int16;
    clip->_frames = samples.size() / static_cast<std::size_t>(channels);
    clip->_int16 = std::move(samples);
    return clip;
}

float AudioClip::Sample(std::size_t frame, int channel) const {
    if (frame >= _frames) return 0.0f;
    // Frame 3 of a stereo clip has its left sample at index 6 and its right at 7; a channel other
    // than 1 reads the left.
    const std::size_t i =
        frame * static_cast<std::size_t>(_channels) + (_channels == 2 && channel == 1 ? 1 : 0);
    // Dividing by 32768 maps -32768 to exactly -1.0, while 32767 stays just below 1.0.
    return _format == SampleFormat::Float32 ? _float[i] : static_cast<float>(_int16[i]) / 32768.0f;
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float v : _float) peak = std::max(peak, std::fabs(v));
    for (std::int16_t v : _int16) peak = std::max(peak, std::fabs(static_cast<float>(v) / 32768.0f));
    return peak;
}

std::vector<std::int16_t> AudioClip::ToStereoInt16() const {
    std::vector<std::int16_t> out(_frames * 2);
    if (_format == SampleFormat::Int16) {
        if (_channels == 2) return _int16;
        for (std::size_t f = 0; f < _frames; ++f) out[2 * f] = out[2 * f + 1] = _int16[f];
        return out;
    }
    if (_channels == 2) {
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = ToInt16(_float[i]);
    } else {
        for (std::size_t f = 0; f < _frames; ++f) out[2 * f] = out[2 * f + 1] = ToInt16(_float[f]);
    }
    return out;
}

}  // namespace engine
