#include "platform/app/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ReclaimUnusedMemory() {
#if defined(__GLIBC__)
    // Keeps 16 MB of slack at the top of the heap, so the next frames' allocations do not go back to
    // the system for pages that were just released.
    malloc_trim(16u << 20);
#endif
}

}  // namespace engine
