/*
 * Keeps one process-wide folder name with a counter and builds content paths from it. The folder
 * starts as Default(), worked out at first use. Set() replaces it, moves the counter on and then
 * unloads the tables, so later loads read from the new place.
 */
#include "content/tables/ContentFolder.h"

#include <filesystem>
#include <utility>

#include "core/TableCache.h"
#include "platform/app/AppPaths.h"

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

std::string ContentFolder::Default() {
    // An installed game (bin/eggborn) has its content at share/eggborn beside it; a game run from its
    // build tree reads the source tree's.
    const std::string bin = engine::ExecutableFolder();
    if (!bin.empty()) {
        // A binary in /usr/bin gives /usr/share/eggborn, which counts only if it has a tables
        // folder.
        const std::filesystem::path installed =
            std::filesystem::path(bin).parent_path() / "share" / "eggborn";
        // With an error code the test reports false instead of throwing when the folder cannot be
        // examined.
        std::error_code ec;
        if (std::filesystem::is_directory(installed / "tables", ec)) return installed.string();
    }
    return EGGBORN_SOURCE_DIR "/assets";
}

void ContentFolder::Set(std::string folder) {
    if (folder == TheSlot().folder) return;
    TheSlot().folder = std::move(folder);
    // Moved on before the unloading, so whatever loads from then on sees the new folder and the
    // new number together.
    ++TheSlot().generation;
    UnloadAllTables();
}

const std::string& ContentFolder::Get() { return TheSlot().folder; }

std::string ContentFolder::Path(std::string_view relative) {
    return TheSlot().folder + "/" + std::string(relative);
}

unsigned ContentFolder::Generation() { return TheSlot().generation; }
