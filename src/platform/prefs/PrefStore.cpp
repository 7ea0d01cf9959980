#include "platform/prefs/PrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {
PrefStore* g_current = nullptr;
}

PrefStore& Prefs() {
    // Reading progress from nowhere would silently lose it; fail loudly instead.
    if (!g_current) throw std::logic_error("prefs: Prefs() was called before SetPrefs()");
    return *g_current;
}

void SetPrefs(PrefStore* store) { g_current = store; }

bool HasPrefs() { return g_current != nullptr; }

std::string DefaultPrefsPath() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/eggborn/prefs.sqlite3";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : ".";
    }
    return std::string(home) + "/.local/share/eggborn/prefs.sqlite3";
}

}  // namespace engine
