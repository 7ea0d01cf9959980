// The world scene as the game has it (content, tables, every system), in two measures:
//
// BM_WorldReadyFromCache: from "load the world" to its first frame done: the scene build (terrain,
// eight regions with their flora and landmarks, portals, five arenas, panels and menus, the beast)
// and the navigation mesh loaded from the cache, then the first frame (every Awake and Start). The
// cache is filled by one untimed load first; between iterations an empty scene is loaded, untimed, so
// tearing the world down is not counted.
//
// BM_WorldFrame/spot:N/monsters:M/width:W/height:H: one frame of a W x H window with the beast standing
// at spot N of the big world (the birth points of XLY, FYP, SSY, PYG, and the meadow's old tree with the
// path to the shore), after 4 s for the regions' spawners to fill, with M more of the game's monsters
// (GameBench.h's crowd) around it: gather, draw, UI, present, then glFinish, so the time includes the
// rasterising. Needs a GL window: SDL_VIDEODRIVER=offscreen works without X (set here when nothing
// else is asked). EGGBORN_BENCH_SHOT=FILE writes the first timed frame as a PNG.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "GameBench.h"
#include "IterationStats.h"
#include "platform/console/Console.h"
#include "platform/render/RenderSystem.h"

namespace {

constexpr int kWorldScene = 2, kEmptyScene = 97;

// A game with a hatched beast of `lv` on a throw-away store, and an empty scene to tear the world down to.
std::unique_ptr<engine::App> MakeGame(bool window, int lv, int width = 1280, int height = 720) {
    auto app =
        gamebench::MakeGame({.window = window, .width = width, .height = height, .seed = 1234, .lv = lv});
    app->engine().scenes().Register(kEmptyScene, "Empty", [] {});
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
        app = MakeGame(true, 30, int(state.range(2)), int(state.range(3)));
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no GL window: ") + e.what()).c_str());
        return;
    }
    Load(*app, kWorldScene);
    app->engine().Step(60);  // the beast is placed at its level's birth point once its model is built
    app->console().Execute(spot.command);
    app->engine().Step(240);  // 4 s: the spawners fill, the loading panel is long gone
    if (state.range(1) > 0) {
        gamebench::AddCrowd(int(state.range(1)));
        app->engine().Step(30);
    }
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
BENCHMARK(BM_WorldFrame)
    ->ArgNames({"spot", "monsters", "width", "height"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0}, {1280}, {720}})
    ->Args({0, 250, 1280, 720})
    ->Args({0, 0, 1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
