/*
 * Decides the display language from the stored preference or, without one, from the environment,
 * and switches the translation table to match. Set and ApplyStored both end in Apply, where the
 * current choice and the table change together.
 */
#include "menus/Language.h"

#include <cstdlib>

#include "platform/prefs/PrefStore.h"

namespace {
constexpr const char* kKey = "Language";
}

Language::Choice Language::FromLocaleName(const std::string& locale) {
    return locale.rfind("zh", 0) == 0 ? Choice::Chinese : Choice::English;
}

Language::Choice Language::FromLocale() {
    // A variable that is set but empty is passed over, so an empty LC_ALL still lets LANG decide.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(var); value && *value) return FromLocaleName(value);
    return Choice::English;
}

Language::Choice Language::Stored() {
    if (!engine::HasPrefs() || !engine::Prefs().HasKey(kKey)) return FromLocale();
    // Only an exact "en" gives English here; another stored value counts as Chinese, the reverse
    // of the locale rule.
    return engine::Prefs().GetString(kKey, "zh") == "en" ? Choice::English : Choice::Chinese;
}

void Language::Set(Choice choice) {
    if (engine::HasPrefs()) engine::Prefs().SetString(kKey, choice == Choice::English ? "en" : "zh");
    Apply(choice);
}

void Language::ApplyStored() { Apply(Stored()); }

void Language::Apply(Choice choice) {
    _current = choice;
    if (choice == Choice::English && TableLoader)
        engine::TextTranslation::Use(TableLoader());
    else
        engine::TextTranslation::Clear();
}

const char* Language::NameOf(Choice choice) { return choice == Choice::English ? "English" : "中文"; }
