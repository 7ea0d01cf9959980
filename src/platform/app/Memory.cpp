#include "platform/app/Memory.h"

#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ReclaimUnusedMemory() {
#if defined(__GLIBC__)
    // The game asks every few dozen frames; a headless run makes those frames a hundred times faster
    // than a player sees them, and each trim walks the whole heap. Once a second of real time returns
    // pages as often as a played game does.
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last{};
    const Clock::time_point now = Clock::now();
    if (last != Clock::time_point{} && now - last < std::chrono::seconds(1)) return;
    last = now;
    // Keeps 16 MB of slack at the top of the heap, so the next frames' allocations do not go back to
    // the system for pages that were just released.
    malloc_trim(16u << 20);
#endif
}

}  // namespace engine
