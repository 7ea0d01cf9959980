/*
 * Turns the whole catalogue of clips into independent jobs and runs them on a pool of threads. The
 * threads share one atomic counter, and each clip goes into the slot with its job's number, so
 * timing doesn't affect the order. Registration runs on a single thread once the workers are
 * joined. The two entry points differ in when the calling thread joins the work: at once, or when
 * the returned function is called.
 */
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
    // Indices are captured by value, because the jobs run long after these loops have ended.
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

namespace {
// The clips of one making, and the workers making them.
struct Making {
    std::vector<std::function<engine::AudioClipPtr()>> jobs = GameAudioJobs();
    // Sized from `jobs`, which must therefore stay declared above it. It is never resized while
    // workers run, so they can write separate slots without a lock.
    std::vector<engine::AudioClipPtr> clips = std::vector<engine::AudioClipPtr>(jobs.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;

    void Work() {
        // fetch_add gives each index to one thread only. Once the counter has passed the end, a
        // further call returns at once.
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) clips[i] = jobs[i]();
    }
    void Start(unsigned workers) {
        workers = std::min<unsigned>(workers, static_cast<unsigned>(jobs.size()));
        // The workers hold `this`, so the object must stay where it is until Join.
        for (unsigned t = 0; t < workers; ++t) pool.emplace_back([this] { Work(); });
    }
    void Join() {
        for (auto& t : pool) t.join();
        // Emptying the pool lets the destructor call Join again without joining a thread twice.
        pool.clear();
    }
    ~Making() { Join(); }  // a run that ends before anything was played still waits for its workers

    void Register(engine::AudioClipRegistry& registry) {
        // Moves the clips out, so it must run after Join and only once.
        for (auto& clip : clips) registry.Add(std::move(clip));
        std::vector<std::string> music, effects, whale;
        for (int i = 0; i < kGameMusicCount; ++i) music.push_back(GameMusicName(i));
        for (int i = 0; i < kGameSoundCount; ++i) effects.push_back(GameSoundName(i));
        for (int i = 0; i < kWhaleSoundCount; ++i) whale.push_back(WhaleSoundName(i));
        registry.SetList("bgMusics", std::move(music));
        registry.SetList("sounds", std::move(effects));
        registry.SetList("JuKun.audioClips", std::move(whale));
    }
};
}  // namespace

void LoadGameAudio(engine::AudioClipRegistry& registry, unsigned threads) {
    Making making;
    // hardware_concurrency may return 0 when the count is unknown.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    making.Start(threads - 1);  // this thread is one of them
    making.Work();
    making.Join();
    making.Register(registry);
}

std::function<void(engine::AudioClipRegistry&)> MakeGameAudioInBackground(unsigned threads) {
    // Shared because std::function needs a copyable target and Making can't be copied. If the
    // returned function is dropped uncalled, the last copy's destructor waits for the workers.
    auto making = std::make_shared<Making>();
    making->Start(std::max(1u, threads));
    return [making](engine::AudioClipRegistry& registry) {
        // The game waits for the clips here: it makes what is left alongside the workers.
        making->Work();
        making->Join();
        making->Register(registry);
    };
}

}  // namespace sounds
