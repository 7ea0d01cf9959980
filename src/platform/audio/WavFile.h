#pragma once
// Writing a clip as a 16-bit PCM WAV file (for listening to and inspecting generated sound).
#include <string>

#include "platform/audio/AudioClip.h"

namespace engine {

// Writes the clip at 44100 Hz with its own channel count; float samples are clamped to [-1, 1].
// Returns false when the file cannot be written.
bool SaveWav(const AudioClip& clip, const std::string& path);

}  // namespace engine
