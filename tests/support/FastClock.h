#pragma once
// A clock twenty times faster than real time, for time limits read on a clock of one's own: a real
// ten-second limit passes in half a second, so a slow server meets it without slowing the test.
#include <chrono>
#include <functional>

inline std::function<double()> FastClock() {
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return 20.0 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}
