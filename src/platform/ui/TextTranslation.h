#pragma once
// The language labels show their texts in. The game writes its texts in one language (its source
// texts) and may give a table of translations; every Text then shows its text through Translate.
//
// Contract
// - The table maps a source text to its translation. A key may hold placeholders "{0}", "{1}", ...
//   that stand for any text; their parts are translated in turn ("等级 {0}" -> "Lv. {0}").
// - Translate(source), with a table in use: the whole text if the table has it; else rich-text tags
//   ("<color=...>", "</color>", "<b>", ...) are kept and each piece of text between them is
//   translated alone: the piece itself, each of its lines, a placeholder key that matches it, or
//   else its Han characters word by word (the longest entry first), punctuation made Latin. What
//   is found nowhere stays as written, so a missing entry shows the source text, never a blank.
// - Without a table texts show as written. Use() moves generation() on, so labels lay out again.
// - Results are kept per source text until the next Use(). Main thread only.
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class TextTranslation {
  public:
    using Table = std::unordered_map<std::string, std::string>;

    static void Use(Table table);
    static void Clear();
    static bool active();
    static unsigned generation();
    static const std::string& Translate(const std::string& source);
    // True when `text` holds a Han character (what a translation left untranslated).
    static bool HasHan(std::string_view text);
};

}  // namespace engine
