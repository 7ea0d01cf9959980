#pragma once
// Language: the language the game's texts are shown in. The game's own texts are Chinese and stay
// its source texts; English shows them through the English table (assets/texts/en.json), which
// maps each Chinese text to its translation.
//
// Contract
// - Key "Language" (string, "zh" or "en"). Absent: the system's locale decides (LC_ALL, then
//   LC_MESSAGES, then LANG; "zh..." is Chinese, anything else English), and nothing is written
//   until the player chooses.
// - Set stores the choice and shows every label in it from the next frame. ApplyStored applies
//   what is stored (at set-up).
// - The table comes from the loader the content registers (TableLoader); without one, English
//   shows the source texts.
// - The host's toasts keep their own language rule (the host chooses Chinese or English).
#include <functional>
#include <string>

#include "platform/ui/TextTranslation.h"

class Language {
  public:
    Language() = delete;
    enum class Choice { Chinese, English };

    static Choice Stored();
    static Choice FromLocale();
    // The language a locale name ("zh_CN.UTF-8", "en_GB", "C") asks for.
    static Choice FromLocaleName(const std::string& locale);
    static void Set(Choice choice);
    static void ApplyStored();
    static Choice current() { return _current; }
    // Its own name, as a language menu shows it ("中文", "English").
    static const char* NameOf(Choice choice);

    static inline std::function<engine::TextTranslation::Table()> TableLoader;

  private:
    static void Apply(Choice choice);
    static inline Choice _current = Choice::Chinese;
};
