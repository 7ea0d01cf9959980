// What a preference write and read cost the frame: a committed SetInt (a new value each time, so
// every call is a real commit) against a SQLite store on the disk, and a GetInt from its cache.
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefStore.h"

namespace {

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
    for (auto _ : state) (*store).SetInt("coin", ++value);
}
BENCHMARK(BM_SqliteSetIntCommit)->Unit(benchmark::kMicrosecond);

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
