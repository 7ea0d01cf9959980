/*
 * Times startup against a clock reading taken during static initialisation, and prints marks to
 * stderr when the environment switch is on.
 */
#include "platform/app/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
const auto g_programStart = std::chrono::steady_clock::now();
}

double StartupMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_programStart)
        .count();
}

bool StartupTraceOn() {
    static const bool on = [] {
        const char* v = std::getenv("EGGBORN_TRACE_START");
        // Unset, empty or starting with 0 means off, so "01" is off too.
        return v && *v && *v != '0';
    }();
    return on;
}

void StartupMark(const char* what) {
    if (!StartupTraceOn()) return;
    std::fprintf(stderr, "start: %7.1f ms %s\n", StartupMilliseconds(), what);
}

}  // namespace engine
