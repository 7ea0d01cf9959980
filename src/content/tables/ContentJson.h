#pragma once
// The one way a content file's JSON is read (tables, scenes, body plans). Beyond nlohmann's own
// checks it
// - refuses nesting deeper than kMaxDepth levels (deeper is never content, and would exhaust the
//   stack of anything that walks it);
// - names, for every fault, the file, where in it (the entry and the field), the line and column,
//   and shows at most kShownChars characters of the text at fault: a number out of range such as
//   1e400 reads "/.../EnemyTable.json: "enemyInfos" entry 3: field "hp": at line 40, column 15: the
//   number 1e400 is out of range".
// Faults throw TableError.
#include <nlohmann/json.hpp>
#include <string>

class ContentJson {
  public:
    ContentJson() = delete;

    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kShownChars = 80;

    // The file at `path`, parsed.
    static nlohmann::json Read(const std::string& path);
    // `text`, parsed; `file` names it in errors. ParseOrdered keeps the objects' members in file order.
    static nlohmann::json Parse(const std::string& text, const std::string& file);
    static nlohmann::ordered_json ParseOrdered(const std::string& text, const std::string& file);
    // At most kShownChars characters of `text` (cut at a character boundary, "..." marks the cut).
    static std::string Shown(const std::string& text);
    // A value as JSON, shown as above.
    static std::string Shown(const nlohmann::json& value);
};
