// The world scene as the game has it (content, tables, every system), in two measures:
//
// BM_WorldReadyFromCache: from "load the world" to its first frame done: the scene build (terrain,
// eight regions with their flora and landmarks, portals, five arenas, panels and menus, the beast)
// and the navigation mesh loaded from the cache, then the first frame (every Awake and Start). The
// cache is filled by one untimed load first; between iterations an empty scene is loaded, untimed, so
// tearing the world down is not counted.
//
// BM_WorldFrame/N: one frame at 1280x720 with the beast standing at spot N of the big world (the
// birth points of XLY, FYP, SSY, PYG, and the meadow's old tree with the path to the shore), after
// 4 s for the regions' spawners to fill: gather, draw, UI, present, then glFinish, so the time
// includes the rasterising. Needs a GL window: SDL_VIDEODRIVER=offscreen works without X (set here
// when nothing else is asked). EGGBORN_BENCH_SHOT=FILE writes the first timed frame as a PNG.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "IterationStats.h"
#include "content/GameSetup.h"
#include "flow/SceneCtrl.h"
#include "platform/app/App.h"
#include "platform/console/Console.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSystem.h"
#include "progression/PlayerTable.h"

namespace {

constexpr int kWorldScene = 2, kEmptyScene = 97;

// A headless or windowed game with a hatched beast of `lv`, on a throw-away store.
std::unique_ptr<engine::App> MakeGame(bool window, int lv) {
    engine::AppOptions o;
    o.headless = !window;
    o.prefsPath = ":memory:";
    o.seed = 1234;
    o.width = 1280;
    o.height = 720;
    auto app = std::make_unique<engine::App>(o);
    SetUpGame(*app);
    app->engine().scenes().Register(kEmptyScene, "Empty", [] {});
    PlayerTable& table = PlayerTable::Instance();
    table.stateType = 0;
    table.InitPlayerData(0, 0);
    table.isHaveRole = 1;
    table.isFirstGame = 1;
    table.lv = lv;
    engine::Prefs().SetInt("ShowGuide", 1);
    // Uncapped, so a frame's time is its own and not the wait for the player's frame cap.
    engine::Prefs().SetInt("FrameCap", 0);
    return app;
}

void Load(engine::App& app, int scene) {
    app.engine().scenes().LoadScene(scene);
    app.engine().Step(1);
}

void BM_WorldReadyFromCache(benchmark::State& state) {
    auto app = MakeGame(false, 5);
    Load(*app, kWorldScene);  // bakes the mesh into the cache on a first run ever
    Load(*app, kEmptyScene);
    TimeEachIteration(
        state, [&] { Load(*app, kWorldScene); }, [&] { Load(*app, kEmptyScene); });
}
BENCHMARK(BM_WorldReadyFromCache)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

struct Spot {
    const char* name;
    const char* command;
};
const Spot kSpots[] = {
    {"XLY", "goto XLY"},
    {"FYP", "goto FYP"},
    {"SSY", "goto SSY"},
    {"PYG", "goto PYG"},
    {"meadow tree", "teleport 640 ground 560"},
};

void BM_WorldFrame(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const Spot& spot = kSpots[state.range(0)];
    std::unique_ptr<engine::App> app;
    try {
        app = MakeGame(true, 30);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no GL window: ") + e.what()).c_str());
        return;
    }
    Load(*app, kWorldScene);
    app->engine().Step(60);  // the beast is placed at its level's birth point once its model is built
    app->console().Execute(spot.command);
    app->engine().Step(240);  // 4 s: the spawners fill, the loading panel is long gone
    if (const char* shot = std::getenv("EGGBORN_BENCH_SHOT")) {
        engine::RenderSystem::Current()->renderer().SaveScreenshot(shot, [](bool ok, const std::string& m) {
            std::fprintf(stderr, "screenshot: %s\n", ok ? m.c_str() : ("failed: " + m).c_str());
        });
        app->engine().Step(1);
    }
    TimeEachIteration(state, [&] {
        app->engine().Step(1);
        glFinish();
    });
    const engine::FrameStats& s = engine::RenderSystem::Current()->renderer().stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = double(s.triangles);
    state.counters["items"] = s.sceneItems;
    state.SetLabel(spot.name);
}
BENCHMARK(BM_WorldFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
