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
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <type_traits>
#include <vector>

struct NoUpkeep {
    void operator()() const {}
};

template <class Body, class Between = NoUpkeep>
void TimeEachIteration(benchmark::State& state, Body&& body, Between&& between = {}) {
    std::vector<double> us;
    us.reserve(std::size_t(std::max<benchmark::IterationCount>(state.max_iterations, 1)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if constexpr (!std::is_same_v<std::decay_t<Between>, NoUpkeep>) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
    }
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    auto at = [&](double q) {
        return us[std::min(us.size() - 1, std::size_t(q * double(us.size() - 1) + 0.5))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p95_us"] = at(0.95);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
}
