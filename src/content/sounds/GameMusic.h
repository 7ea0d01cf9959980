#pragma once
// The music player's tracks, by index (the "bgMusics" list): 0 title, 1 world, 2 victory, 3 boss arena,
// 4 the dragon's warning, 5 hatching. Each is a seamless loop in a pentatonic key, made at start-up.
#include <string>

#include "platform/audio/AudioClip.h"

namespace sounds {

inline constexpr int kGameMusicCount = 6;

// "Music/0 Title" ... ; empty outside 0 .. kGameMusicCount-1.
std::string GameMusicName(int index);
// Renders track `index` (deterministic, stereo); null outside the range.
engine::AudioClipPtr MakeGameMusic(int index);

}  // namespace sounds
