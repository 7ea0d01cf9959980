/*
 * Writes a clip as a 44-byte header followed by interleaved 16-bit samples. The sizes are computed
 * from the frame count before any sample is written, so the loop must emit exactly that many
 * bytes. The Put helpers split values by shifts, which gives the little-endian order RIFF requires
 * on any host.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}

}  // namespace

bool SaveWav(const AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto dataBytes = static_cast<std::uint32_t>(clip.frames() * channels * 2);
    out.write("RIFF", 4);
    // RIFF's size leaves out its own first 8 bytes, hence 44 - 8 = 36; 100 stereo frames give 400
    // data bytes and 436 here.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, AudioClip::kSampleRate);
    Put32(out, AudioClip::kSampleRate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (std::size_t f = 0; f < clip.frames(); ++f) {
        for (int c = 0; c < channels; ++c) {
            const float v = std::clamp(clip.Sample(f, c), -1.0f, 1.0f);
            Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lrint(v * 32767.0f))));
        }
    }
    return static_cast<bool>(out);
}

}  // namespace engine
