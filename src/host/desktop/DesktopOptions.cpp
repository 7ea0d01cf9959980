/*
 * Ties the command line to the desktop host: AddTo binds each flag to a field of one
 * DesktopOptions object, and Host later copies the host-related fields into a fresh HostSettings.
 * Call Host after the parse, because it takes whatever the fields hold at that moment.
 */
#include "host/desktop/DesktopOptions.h"

#include "platform/app/AppOptions.h"

void DesktopOptions::AddTo(engine::CommandLineFlags& flags) {
    flags.Option("--ad-level", adLevel, "Ad level the desktop host reports (0 none, 1-3)", 0, 3);
    flags.Option("--market", market, "Market of the build: EN, CN or APP", {"EN", "CN", "APP"});
    flags.Option("--not-taptap", notTapTap, "Build that shows ads (true) or the TapTap build (false)");
    flags.Flag("--application", application, "Host switch isApplication");
    flags.Flag("--has-more", hasMore, "Host switch hasMore");
    flags.Option("--analytics-log", analyticsLog, "File the desktop host appends analytics to");
    flags.Flag("--gallery", gallery, "Show every creature model in a labelled grid");
    flags.Option("--write-icon", writeIcon,
                 "Paint the game's desktop icon (PNG, 256x256) into FILE and exit");
}

HostSettings DesktopOptions::Host() const {
    HostSettings host;
    host.adLevel = adLevel;
    // The name becomes the number the settings use, so the default "CN" gives 1.
    host.market = MarketFromName(market);
    host.isNotTapTap = notTapTap;
    host.isApplication = application;
    host.hasMore = hasMore;
    host.analyticsPath = analyticsLog;
    return host;
}
