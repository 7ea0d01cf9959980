/*
 * Maps table names to JSON files under one process-wide directory setting, and passes unloading
 * and the generation count on to the table cache.
 */
#include "content/tables/Tables.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "content/tables/ContentFolder.h"
#include "content/tables/ContentJson.h"
#include "content/tables/TableError.h"
#include "core/TableCache.h"

namespace {
// Empty: the content folder's tables/.
std::string& DirectorySlot() {
    // Built on first use, so it is ready even for a caller running during static initialisation.
    static std::string directory;
    return directory;
}
}  // namespace

// The slot changes before the unload, so that a later load reads from the new directory.
void Tables::SetDirectory(std::string directory) {
    DirectorySlot() = std::move(directory);
    UnloadAll();
}

std::string Tables::Directory() {
    return DirectorySlot().empty() ? ContentFolder::Path("tables") : DirectorySlot();
}

std::string Tables::PathOf(std::string_view name) { return Directory() + "/" + std::string(name) + ".json"; }

void Tables::UnloadAll() { UnloadAllTables(); }

unsigned Tables::Generation() { return TableGeneration(); }

nlohmann::json Tables::ReadJson(std::string_view name) { return ContentJson::Read(PathOf(name)); }
