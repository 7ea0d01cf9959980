#pragma once
// Per-iteration timing for the benchmarks. Google Benchmark reports each repetition's mean; a game
// frame budget is about the slow frames, so the benchmarks time every iteration themselves and report
// its median, 95th and 99th percentiles and maximum as counters (microseconds): "median_us", "p95_us",
// "p99_us", "max_us".
//
//   TimeEachIteration(state, [&] { engine.Frame(0.02f); });
//
// The clock runs around `body` only. `between` (optional) runs after each iteration with Google
// Benchmark's timer paused too, for the untimed upkeep of a scenario (new destinations and such).
//
// BenchIterations(n): the fixed iteration count n, or EGGBORN_BENCH_ITERATIONS when set, so a run
// under a profiler (valgrind --tool=callgrind) can replay a few frames instead of thousands. Under
// callgrind with --collect-atstart=no only the timed bodies are counted (set-up and warm-up are not).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

inline benchmark::IterationCount BenchIterations(benchmark::IterationCount n) {
    if (const char* e = std::getenv("EGGBORN_BENCH_ITERATIONS"))
        if (const long v = std::atol(e); v > 0) return v;
    return n;
}

// Sets the counters PREFIXmedian_us, PREFIXp95_us, PREFIXp99_us and PREFIXmax_us from `us` (times in
// microseconds, one per sample; reordered).
inline void ReportTimes(benchmark::State& state, const std::string& prefix, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    auto at = [&](double q) {
        return us[std::min(us.size() - 1, std::size_t(q * double(us.size() - 1) + 0.5))];
    };
    state.counters[prefix + "median_us"] = at(0.5);
    state.counters[prefix + "p95_us"] = at(0.95);
    state.counters[prefix + "p99_us"] = at(0.99);
    state.counters[prefix + "max_us"] = us.back();
}

struct NoUpkeep {
    void operator()() const {}
};

template <class Body, class Between = NoUpkeep>
void TimeEachIteration(benchmark::State& state, Body&& body, Between&& between = {}) {
    std::vector<double> us;
    us.reserve(std::size_t(std::max<benchmark::IterationCount>(state.max_iterations, 1)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CALLGRIND_TOGGLE_COLLECT;
        body();
        CALLGRIND_TOGGLE_COLLECT;
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if constexpr (!std::is_same_v<std::decay_t<Between>, NoUpkeep>) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
    }
    ReportTimes(state, "", us);
}
