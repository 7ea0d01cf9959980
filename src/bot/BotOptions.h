#pragma once
// The autoplay bot's command-line flags: --bot plays the game from the current preference store
// (a fresh one draws and hatches an egg) through the player's own controls until its goal.
#include <string>

namespace engine {
class CommandLineFlags;
}

struct BotOptions {
    bool on = false;
    // "win" (the win panel after the last boss) or "evolve" (the first evolution).
    std::string until = "win";
    // Game hours after which the bot gives up (exit code 3).
    int hours = 10;
    std::string report = "bot-report.jsonl";  // JSON lines, one per milestone and every game minute
    std::string chart = "balance.png";        // level and rank over game time; empty: none

    void AddTo(engine::CommandLineFlags& flags);
};
