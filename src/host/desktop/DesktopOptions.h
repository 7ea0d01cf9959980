#pragma once
// The game's own command-line flags beside the engine's: the desktop host's answers and the build
// switches of the host bridge (market, isNotTapTap, isApplication, hasMore), and the model gallery.
#include <string>

#include "host/desktop/HostSettings.h"

namespace engine {
class CommandLineFlags;
}

struct DesktopOptions {
    int adLevel = 0;
    std::string market = "CN";  // EN, CN or APP
    bool notTapTap = false;
    bool application = false;
    bool hasMore = false;
    std::string analyticsLog;  // empty: DefaultAnalyticsPath()
    bool gallery = false;      // start in the model gallery instead of the boot scene
    std::string writeIcon;     // paint the desktop icon into this PNG and exit (the install does)

    // Adds the flags above to `flags`; they write into this object, which must outlive the parse.
    void AddTo(engine::CommandLineFlags& flags);
    // The host settings these flags ask for.
    HostSettings Host() const;
};
