// What a preference write and read cost the frame: a SetInt (a new value each time, so every call
// is a real write: a journal record, committed by the store's worker) against a SQLite store on the
// disk, and a GetInt from its cache. BM_SqliteSetIntCommit writes as fast as it can, so it also
// shows the waits for room once the journal is full (its max).
//
// BM_SqliteSetIntPaced writes as the game does: one value every PACE milliseconds (16: a frame at
// 60 fps), with a Save() every 10 writes and a milestone (snapshot) every 60, so the worker's timed
// checkpoints, requested checkpoints and snapshots all run while the main thread writes. Each write is
// timed on its own (TimeEachIteration: median, p99 and max as counters, in microseconds).
// Arguments: WRITES/PACE_MS/REQUESTS (the iteration count is the number of writes; REQUESTS 0 leaves out
// the Save() and milestone calls), BM_SqliteSetIntPaced/2000/16/1 takes about 32 s.
// Run: build/release/bench/bench_prefs_bench --benchmark_filter=Paced
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "IterationStats.h"
#include "platform/prefs/PrefStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// A store in a fresh folder under /tmp (or $TMPDIR), removed afterwards.
class BenchStore {
  public:
    BenchStore() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/eggborn-prefs-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        store_ = engine::OpenSqlitePrefs(dir_ + "/prefs.sqlite3");
        // A store the size of a played game's.
        for (int i = 0; i < 200; ++i) store_->SetInt("key" + std::to_string(i), i);
    }
    ~BenchStore() {
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    engine::PrefStore& operator*() { return *store_; }

  private:
    std::string dir_;
    std::unique_ptr<engine::PrefStore> store_;
};

void BM_SqliteSetIntCommit(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    TimeEachIteration(state, [&] { (*store).SetInt("coin", ++value); });
}
BENCHMARK(BM_SqliteSetIntCommit)->Unit(benchmark::kMicrosecond);

void BM_SqliteSetIntPaced(benchmark::State& state) {
    const auto pace = std::chrono::milliseconds(state.range(1));
    const bool withRequests = state.range(2) != 0;
    BenchStore store;
    int written = 0;
    auto next = Clock::now();
    TimeEachIteration(
        state, [&] { (*store).SetInt("coin", written); },
        [&] {
            if (withRequests && written % 10 == 9) (*store).Save();
            if (withRequests && written % 60 == 59) (*store).Milestone();
            ++written;
            next += pace;
            std::this_thread::sleep_until(next);
        });
}
BENCHMARK(BM_SqliteSetIntPaced)->Args({2000, 16, 1})->Iterations(2000)->Unit(benchmark::kMicrosecond);
// The same writes with no Save() or milestone: only the worker's timed checkpoint every 3 s runs, so
// the difference to the line above is what checkpoints and snapshots cost the writes.
BENCHMARK(BM_SqliteSetIntPaced)->Args({2000, 16, 0})->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_SqliteSetIntSameValue(benchmark::State& state) {
    BenchStore store;
    TimeEachIteration(state, [&] { (*store).SetInt("coin", 7); });
}
BENCHMARK(BM_SqliteSetIntSameValue);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchStore store;
    (*store).SetInt("coin", 7);
    TimeEachIteration(state, [&] { benchmark::DoNotOptimize((*store).GetInt("coin")); });
}
BENCHMARK(BM_SqliteGetInt);

void BM_MemoryGetInt(benchmark::State& state) {
    auto store = engine::MakeMemoryPrefs();
    store->SetInt("coin", 7);
    TimeEachIteration(state, [&] { benchmark::DoNotOptimize(store->GetInt("coin")); });
}
BENCHMARK(BM_MemoryGetInt);

}  // namespace
