/*
 * Registers the host switches on a CLI11 parser, which writes each parsed value straight into the
 * caller's HostSettings, so settings must still exist when the app parses.
 */
#pragma once
// The command-line options of the host settings, for the app's CLI11 parser.
#include <CLI/CLI.hpp>
#include <map>
#include <string>

#include "platform/host/HostSettings.h"

namespace engine {

inline void AddHostOptions(CLI::App& app, HostSettings& settings) {
    app.add_option("--ad-level", settings.adLevel, "Ad level the host reports (0 no ads, 1-3)")
        ->check(CLI::Range(0, 3));
    // Names match in any case, so "cn" stores 1; CheckedTransformer rejects a word that is neither
    // a name nor one of the mapped numbers.
    const std::map<std::string, int> markets{{"EN", 0}, {"CN", 1}, {"APP", 2}};
    app.add_option("--market", settings.market, "Market of the build: EN, CN or APP")
        ->transform(CLI::CheckedTransformer(markets, CLI::ignore_case));
    app.add_flag("--ads-build", settings.isNotTapTap, "A build that shows ads (not the TapTap store build)");
    app.add_flag("--application", settings.isApplication, "Leave the start-up logo alone");
    app.add_flag("--has-more", settings.hasMore, "Drop armed interstitials");
    app.add_option("--analytics", settings.analyticsPath, "File the analytics events are appended to");
}

}  // namespace engine
