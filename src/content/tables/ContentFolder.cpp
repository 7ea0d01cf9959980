#include "content/tables/ContentFolder.h"

#include <utility>

#include "core/TableCache.h"

namespace {
struct Slot {
    std::string folder = ContentFolder::Default();
    unsigned generation = 1;
};
Slot& TheSlot() {
    static Slot slot;
    return slot;
}
}  // namespace

std::string ContentFolder::Default() { return EGGBORN_SOURCE_DIR "/assets"; }

void ContentFolder::Set(std::string folder) {
    if (folder == TheSlot().folder) return;
    TheSlot().folder = std::move(folder);
    ++TheSlot().generation;
    UnloadAllTables();
}

const std::string& ContentFolder::Get() { return TheSlot().folder; }

std::string ContentFolder::Path(std::string_view relative) {
    return TheSlot().folder + "/" + std::string(relative);
}

unsigned ContentFolder::Generation() { return TheSlot().generation; }
