#pragma once
// Settings of the desktop host and the build switches of the game's host bridge, filled from the
// command line (DesktopOptions) and installed with the desktop host at the game's set-up.
#include <string>

struct HostSettings {
    int adLevel = 0;               // the desktop host's answer to "getGGtype": 0 no ads, 1..3 ads on
    int market = 0;                // market of the build: 0 EN, 1 CN (domestic), 2 APP (domestic)
    bool isNotTapTap = false;      // a build that shows ads (false: the TapTap store build)
    bool isApplication = false;    // no start-up logo handling
    bool hasMore = false;          // armed interstitials are dropped
    std::string analyticsPath;     // empty: DefaultAnalyticsPath()
    std::string nativeCardFolder;  // the local test card (card.txt and its pictures); empty: no card
};

// 0 for "EN", 1 for "CN", 2 for "APP" (any case); -1 for anything else.
int MarketFromName(const std::string& name);

// The settings of this run. Read by the bridge when it is created.
HostSettings& CurrentHostSettings();

// $XDG_STATE_HOME/eggborn/analytics.jsonl, or ~/.local/state/eggborn/analytics.jsonl.
std::string DefaultAnalyticsPath();
