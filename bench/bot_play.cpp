// The headless game as the autoplay bot plays it, one frame at a time at the game's fixed frame time
// (1/60 s): a beast of level LEVEL (argument), levelled as a player's would be (every level's row of
// the level table, an evolution at every tenth level, the bosses of its past bands beaten), dropped
// into the world at the birth point of its band's region, where the bot hunts, bites and eats. Every
// region is filled with its monsters, as in a game that has walked through them all (they stay and
// roam once a region is entered). 22 is the plain (壶口平原), 36 the harbour (泙源港), 46 the crag
// (卧龙崖): the slowest places of the bot's whole runs.
//
// Timed: engine.Frame(1/60 s), with the bot's decisions, every physics step that falls in the frame,
// the updates, animation, tweens and the null renderer's pass: the whole cost of simulated time.
// The set-up, the world load and 30 s of play to settle in are outside the timing. Besides the
// per-frame median/p95/p99/max, "speed_x" is game time over wall time of the timed frames and
// "hour_s" the wall seconds one game hour would take at that speed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "IterationStats.h"
#include "bot/AutoPlayer.h"
#include "content/GameSetup.h"
#include "creatures/EnemyAi.h"
#include "creatures/EnemyBorn.h"
#include "flow/SceneCtrl.h"
#include "platform/app/App.h"
#include "platform/console/Console.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"
#include "progression/PlayerTable.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFightLevel[SceneCtrl::kArenaCount] = {15, 25, 35, 45, 55};

void MakeBeast(engine::App& app, int level) {
    auto run = [&](const std::string& line) { app.console().Execute(line); };
    run("pref set ShowGuide int 1");
    run("pref set isFirstGame int 1");
    run("grow " + std::to_string(level));
    // The bosses of the bands behind it are beaten: the bot roams instead of heading for an arena.
    for (int i = 0; i < SceneCtrl::kArenaCount; ++i)
        if (level >= kFightLevel[i]) run(std::string("pref set ") + SceneCtrl::kBossKeys[i] + " int 1");
}

void BM_BotPlay(benchmark::State& state) {
    const int level = int(state.range(0));
    engine::AppOptions o;
    o.headless = true;
    o.prefsPath = ":memory:";
    o.seed = 5;
    auto app = std::make_unique<engine::App>(o);
    DesktopOptions desktop;
    desktop.analyticsLog = "/dev/null";
    SetUpGame(*app, desktop);
    engine::Engine& engine = app->engine();
    engine.scenes().LoadScene(0);
    app->console().echo = false;
    engine.RunFor(2.5f, kFrame);
    MakeBeast(*app, level);
    BotOptions bot;
    bot.on = true;
    bot.report.clear();
    bot.chart.clear();
    bot.hours = 100;
    AutoPlayer::Install(engine, bot, 5);
    app->console().Execute("load 2");
    engine.RunFor(0.5f, kFrame);
    for (engine::GameObject* root : engine::World::Current().roots())
        for (EnemyBorn* born : root->GetComponentsInChildren<EnemyBorn>(true))
            if (born->transform().childCount() == 0) born->InitEnemy();
    engine.RunFor(30.0f, kFrame);

    const double gameStart = engine::Time::time();
    const auto wallStart = std::chrono::steady_clock::now();
    TimeEachIteration(state, [&] { engine.Frame(kFrame); });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double game = engine::Time::time() - gameStart;
    state.counters["speed_x"] = game / wall;
    state.counters["hour_s"] = 3600.0 * wall / game;
    state.counters["level"] = int(PlayerTable::Instance().lv);
    int monsters = 0;
    for (engine::GameObject* root : engine::World::Current().roots())
        for (EnemyAi* ai : root->GetComponentsInChildren<EnemyAi>()) monsters += ai->currentEnemyInfo.hp > 0;
    state.counters["monsters_live"] = monsters;
    app.reset();
}
BENCHMARK(BM_BotPlay)
    ->ArgName("level")
    ->Arg(22)
    ->Arg(36)
    ->Arg(46)
    ->Iterations(BenchIterations(3600))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
