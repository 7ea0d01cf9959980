// How long the game's sound takes to make at start-up. The budget: every clip together well under a
// second on one core (the game itself spreads the work over all cores).
#include <benchmark/benchmark.h>

#include "IterationStats.h"
#include "content/sounds/GameAudio.h"
#include "content/sounds/GameMusic.h"
#include "content/sounds/GameSounds.h"

namespace {

void AllClipsOneCore(benchmark::State& state) {
    TimeEachIteration(state, [&] {
        engine::AudioClipRegistry registry;
        sounds::LoadGameAudio(registry, 1);
        benchmark::DoNotOptimize(registry.size());
    });
}
BENCHMARK(AllClipsOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

void AllClipsAllCores(benchmark::State& state) {
    TimeEachIteration(state, [&] {
        engine::AudioClipRegistry registry;
        sounds::LoadGameAudio(registry, 0);
        benchmark::DoNotOptimize(registry.size());
    });
}
BENCHMARK(AllClipsAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

void MusicTrack(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    TimeEachIteration(state, [&] { benchmark::DoNotOptimize(sounds::MakeGameMusic(index)); });
    state.SetLabel(sounds::GameMusicName(index));
}
BENCHMARK(MusicTrack)->DenseRange(0, sounds::kGameMusicCount - 1)->Unit(benchmark::kMillisecond);

void AllEffects(benchmark::State& state) {
    TimeEachIteration(state, [&] {
        for (int i = 0; i < sounds::kGameSoundCount; ++i) benchmark::DoNotOptimize(sounds::MakeGameSound(i));
    });
}
BENCHMARK(AllEffects)->Unit(benchmark::kMillisecond);

}  // namespace
