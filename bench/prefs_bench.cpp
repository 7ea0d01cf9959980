// What a preference write and read cost the frame: a committed SetInt (a new value each time, so
// every call is a real commit) against a SQLite store on the disk, and a GetInt from its cache.
//
// BM_SqliteSetIntPaced writes as the game does: one value every PACE milliseconds (16: a frame at
// 60 fps), with a Save() every 10 writes and a milestone (snapshot) every 60, so the worker's timed
// checkpoints, requested checkpoints and snapshots all run while the main thread writes. Each write is
// timed on its own; median, p99 and max of those times are printed as counters (microseconds).
// Arguments: WRITES/PACE_MS, e.g. BM_SqliteSetIntPaced/2000/16 (about 32 s).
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

// Per-call times in microseconds, reported as median, p99 and max counters.
class Latencies {
  public:
    void Add(Clock::duration d) { us_.push_back(std::chrono::duration<double, std::micro>(d).count()); }
    void Report(benchmark::State& state) {
        if (us_.empty()) return;
        std::sort(us_.begin(), us_.end());
        auto at = [&](double q) { return us_[std::min(us_.size() - 1, static_cast<std::size_t>(q * us_.size()))]; };
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = us_.back();
        state.counters["over_1ms"] = static_cast<double>(std::count_if(us_.begin(), us_.end(), [](double u) {
            return u > 1000.0;
        }));
    }

  private:
    std::vector<double> us_;
};

void BM_SqliteSetIntCommit(benchmark::State& state) {
    BenchStore store;
    Latencies times;
    int value = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        (*store).SetInt("coin", ++value);
        times.Add(Clock::now() - start);
    }
    times.Report(state);
}
BENCHMARK(BM_SqliteSetIntCommit)->Unit(benchmark::kMicrosecond);

void BM_SqliteSetIntPaced(benchmark::State& state) {
    const int writes = static_cast<int>(state.range(0));
    const auto pace = std::chrono::milliseconds(state.range(1));
    for (auto _ : state) {
        BenchStore store;
        Latencies times;
        auto next = Clock::now();
        for (int i = 0; i < writes; ++i) {
            next += pace;
            std::this_thread::sleep_until(next);
            const auto start = Clock::now();
            (*store).SetInt("coin", i);
            times.Add(Clock::now() - start);
            if (getenv("SLOWLOG") && Clock::now() - start > std::chrono::microseconds(500)) fprintf(stderr, "M %.3f write %.0f\n", std::chrono::duration<double>(start.time_since_epoch()).count(), std::chrono::duration<double,std::micro>(Clock::now()-start).count());
            if (i % 10 == 9) (*store).Save();
            if (i % 60 == 59) (*store).Milestone();
        }
        state.PauseTiming();
        times.Report(state);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SqliteSetIntPaced)->Args({2000, 16})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SqliteSetIntSameValue(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) (*store).SetInt("coin", 7);
}
BENCHMARK(BM_SqliteSetIntSameValue);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchStore store;
    (*store).SetInt("coin", 7);
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("coin"));
}
BENCHMARK(BM_SqliteGetInt);

void BM_MemoryGetInt(benchmark::State& state) {
    auto store = engine::MakeMemoryPrefs();
    store->SetInt("coin", 7);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("coin"));
}
BENCHMARK(BM_MemoryGetInt);

}  // namespace
