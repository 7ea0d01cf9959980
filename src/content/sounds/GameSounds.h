#pragma once
// The music player's sound effects, by index (the "sounds" list): interface, progression and world
// events. Made at start-up by the synthesiser; nothing is loaded from files.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sounds {

inline constexpr int kGameSoundCount = 30;

// The clip name of sound `index` ("Sound/12 Click"); empty outside 0 .. kGameSoundCount-1.
std::string GameSoundName(int index);
// Renders sound `index` (deterministic); null outside the range.
engine::AudioClipPtr MakeGameSound(int index);

}  // namespace sounds
