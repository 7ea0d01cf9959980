#include "content/sounds/GameAudio.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "content/sounds/CreatureSounds.h"
#include "content/sounds/GameMusic.h"
#include "content/sounds/GameSounds.h"

namespace sounds {

std::vector<std::function<engine::AudioClipPtr()>> GameAudioJobs() {
    std::vector<std::function<engine::AudioClipPtr()>> jobs;
    // The longest first, so a pool finishes evenly.
    for (int i = 0; i < kGameMusicCount; ++i) jobs.push_back([i] { return MakeGameMusic(i); });
    for (int i = 0; i < kGameSoundCount; ++i) jobs.push_back([i] { return MakeGameSound(i); });
    for (int i = 0; i < kWhaleSoundCount; ++i) jobs.push_back([i] { return MakeWhaleSound(i); });
    for (int v = 0; v < kCreatureVoiceCount; ++v)
        for (int s = 0; s < kCreatureSoundCount; ++s)
            jobs.push_back([v, s] {
                return MakeCreatureSound(static_cast<CreatureVoice>(v), static_cast<CreatureSound>(s));
            });
    for (int i = 0; i < kBeastSoundCount; ++i)
        jobs.push_back([i] { return MakeBeastSound(static_cast<BeastSound>(i)); });
    jobs.push_back([] { return MakeHatchingSound(); });
    return jobs;
}

void LoadGameAudio(engine::AudioClipRegistry& registry, unsigned threads) {
    auto jobs = GameAudioJobs();
    std::vector<engine::AudioClipPtr> clips(jobs.size());
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(jobs.size()));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) clips[i] = jobs[i]();
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (auto& clip : clips) registry.Add(std::move(clip));

    std::vector<std::string> music, effects, whale;
    for (int i = 0; i < kGameMusicCount; ++i) music.push_back(GameMusicName(i));
    for (int i = 0; i < kGameSoundCount; ++i) effects.push_back(GameSoundName(i));
    for (int i = 0; i < kWhaleSoundCount; ++i) whale.push_back(WhaleSoundName(i));
    registry.SetList("bgMusics", std::move(music));
    registry.SetList("sounds", std::move(effects));
    registry.SetList("JuKun.audioClips", std::move(whale));
}

}  // namespace sounds
