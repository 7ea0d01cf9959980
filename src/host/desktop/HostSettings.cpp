/*
 * Holds the one HostSettings object of the process, created on first use and shared by reference,
 * with helpers that turn a market name into its number and choose the default analytics file.
 */
#include "host/desktop/HostSettings.h"

#include <cctype>
#include <cstdlib>

HostSettings& CurrentHostSettings() {
    static HostSettings settings;
    return settings;
}

int MarketFromName(const std::string& name) {
    std::string upper;
    // toupper is undefined for negative values, which a plain char may hold, hence the cast.
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "EN") return 0;
    if (upper == "CN") return 1;
    if (upper == "APP") return 2;
    return -1;
}

std::string DefaultAnalyticsPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A variable that is set but empty counts as unset.
    if (state && *state) return std::string(state) + "/eggborn/analytics.jsonl";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/state/eggborn/analytics.jsonl";
}
