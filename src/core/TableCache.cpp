/*
 * Keeps the single unload counter that the table caches compare against.
 */
#include "core/TableCache.h"

namespace {
unsigned& GenerationSlot() {
    static unsigned generation = 1;
    return generation;
}
}  // namespace

unsigned TableGeneration() { return GenerationSlot(); }

void UnloadAllTables() { ++GenerationSlot(); }
