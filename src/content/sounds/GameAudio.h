#pragma once
// Makes every clip the game plays and puts them in the clip registry, with the lists the game asks
// by index:
//   "bgMusics"          music tracks 0..5 (GameMusic.h)
//   "sounds"            sound effects 0..29 (GameSounds.h)
//   "JuKun.audioClips"  the whale's seven calls (CreatureSounds.h)
// and by name: "Beast/Bite", "Beast/Hit1".., "Beast/Step1".., "Monster/<voice>/<sound>",
// "Boss/<voice>/<sound>", "Start/Hatching".
#include <functional>
#include <vector>

#include "platform/audio/AudioClipRegistry.h"

namespace sounds {

// Each job makes one clip; the order is that of the registry's lists.
std::vector<std::function<engine::AudioClipPtr()>> GameAudioJobs();

// Runs the jobs on `threads` threads (0 = as many as the machine has) and registers the clips and
// lists. The clips are the same whatever the thread count.
void LoadGameAudio(engine::AudioClipRegistry& registry, unsigned threads = 0);

// Starts the jobs on `threads` worker threads (at least one) and returns at once, leaving the calling
// thread free (to draw the boot fade). The returned call waits for the workers, then registers the
// clips and lists as LoadGameAudio does; give it to AudioClipRegistry::AwaitBeforeUse.
std::function<void(engine::AudioClipRegistry&)> MakeGameAudioInBackground(unsigned threads);

}  // namespace sounds
