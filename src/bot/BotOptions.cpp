/*
 * Ties the bot's command-line flags to the BotOptions fields that AutoPlayer reads for its goal,
 * time limit and output files.
 */
#include "bot/BotOptions.h"

#include "platform/app/AppOptions.h"

void BotOptions::AddTo(engine::CommandLineFlags& flags) {
    flags.Flag("--bot", on,
               "autoplay: the bot plays from hatching to the win panel with the player's controls");
    flags.Option("--bot-until", until, "the bot's goal: win (the last boss) or evolve (the first evolution)",
                 {"win", "evolve"});
    flags.Option("--bot-hours", hours, "game hours after which the bot gives up (exit code 3)", 1, 100);
    // The defaults quoted in these help texts repeat the initializers in BotOptions.h, so change
    // both together.
    flags.Option("--bot-report", report, "the bot's JSON-lines report (default bot-report.jsonl)");
    flags.Option("--bot-chart", chart,
                 "the bot's chart of level and rank over game time (default balance.png)");
}
