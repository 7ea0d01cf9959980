#pragma once
// Where the content tables live, and the one way to read a table file.
//
// A table named "EnemyTable" is the file <directory>/EnemyTable.json. The directory is the content
// folder's tables/ (ContentFolder.h) unless a test points it elsewhere. Every table's Instance()
// loads on first use and again after SetDirectory or UnloadAll (its TableCache compares the generation).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

class Tables {
  public:
    Tables() = delete;

    static void SetDirectory(
        std::string directory);  // also unloads every table; "" follows the content folder
    static std::string Directory();
    static std::string PathOf(std::string_view name);

    // Forgets every loaded table; the next Instance() of each reads its file again.
    static void UnloadAll();
    static unsigned Generation();

    // The parsed file of table `name` (ContentJson). Throws TableError when it is missing or is not valid
    // JSON.
    static nlohmann::json ReadJson(std::string_view name);
};
