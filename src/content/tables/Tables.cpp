#include "content/tables/Tables.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "content/tables/TableError.h"
#include "core/TableCache.h"

namespace {
std::string& DirectorySlot() {
    static std::string directory = EGGBORN_SOURCE_DIR "/assets/tables";
    return directory;
}
}  // namespace

void Tables::SetDirectory(std::string directory) {
    DirectorySlot() = std::move(directory);
    UnloadAll();
}

const std::string& Tables::Directory() { return DirectorySlot(); }

std::string Tables::PathOf(std::string_view name) {
    return DirectorySlot() + "/" + std::string(name) + ".json";
}

void Tables::UnloadAll() { UnloadAllTables(); }

unsigned Tables::Generation() { return TableGeneration(); }

nlohmann::json Tables::ReadJson(std::string_view name) {
    const std::string path = PathOf(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TableError(path, "", "", "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's byte position is all it offers; keep its own wording after the file name.
        throw TableError(path, "", "", std::string("malformed JSON: ") + e.what());
    }
}
