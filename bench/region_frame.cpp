// A frame of the game in its busiest place (by default at 1280x720): the first region with its own
// monsters and forty more around the beast, a third of them struck (head bars up, green flashes),
// blood sprays and the world around (terrain, sea, trees and rocks of the region, sky, HUD). Run it
// under the GL the machine has, e.g. llvmpipe without a display:
//   SDL_VIDEODRIVER=offscreen build/release/bench/bench_region_frame
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 build/release/bench/bench_region_frame
// One iteration is one game frame (1/60 s: physics, monsters, animation, posing, drawing, the UI and
// the present) followed by glFinish, so the rasterising is in the time. Every frame is timed: median,
// p95, p99, max. EGGBORN_BENCH_SHOT=FILE writes the last frame as a PNG. Where the time goes:
// "finish_*" is the wait in glFinish (rasterising left after the frame's own work), "raster_cpu_us"
// the CPU time per frame of llvmpipe's rasterising threads (the pixels' cost, steadier than the
// clock on a busy machine), "page_faults" the process's minor faults per frame (buffers mapped afresh),
// "scene_scale" the scene's scale at the end (on the low level it follows the frame rate;
// EGGBORN_FIXED_SCALE=1 holds it at the level's own, to compare builds at the same scale).
// Arguments: MONSTERS/WIDTH/HEIGHT/QUALITY: the monsters added around the beast (the game's own
// prefabs; up to 100 within 28 m ahead of it, a bigger crowd filling the view: a wedge in front of the
// camera from 5 to 37 m, inside the 40 m monsters are drawn within), the window size, and the quality level
// (0 high, 1 low), e.g. the two-core check at the low level: LP_NUM_THREADS=2 taskset -c 0,1 ...
// --benchmark_filter='monsters:40/width:1280/height:720/quality:1'
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameBench.h"
#include "IterationStats.h"
#include "platform/object/Prefabs.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderSystem.h"

namespace {

// Minor page faults of the whole process so far: memory the frame maps afresh (buffers reallocated
// every frame) shows here.
long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

void BM_RegionFrame(benchmark::State& state) {
    const int added = int(state.range(0));
    const int quality = int(state.range(3));
    std::unique_ptr<engine::App> app;
    try {
        app = gamebench::MakeGame(
            {.window = true, .width = int(state.range(1)), .height = int(state.range(2))});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    engine::Engine& engine = app->engine();
    gamebench::EnterWorld(*app);
    std::vector<EnemyAi*> monsters = gamebench::AddCrowd(added);
    engine::DisplaySettings::SetQualityLevel(quality);
    for (int i = 0; i < 120; ++i) engine.Step();
    int frame = 0;
    auto upkeep = [&] {
        // A blow every few frames somewhere in the crowd keeps bars, flashes and blood going.
        if (frame % 6 == 0 && !monsters.empty()) {
            EnemyAi* ai = monsters[std::size_t(frame / 6) % monsters.size()];
            if (ai->currentEnemyInfo.hp > 0.3f * ai->currentEnemyInfo.maxHp)
                ai->UpdateEnemyHp(0.1f * ai->currentEnemyInfo.maxHp);
            engine::Prefabs::Instantiate("Effect/Blood", ai->transform().position() + glm::vec3(0, 0.6f, 0),
                                         glm::quat(1, 0, 0, 0));
        }
        ++frame;
    };
    // The wait in glFinish is the rasterising left once the frame's own work is done: what the
    // workers' share of the frame costs beyond the main thread's.
    std::vector<double> waits;
    const double rasterBefore = gamebench::RasterThreadsNs();
    const long faultsBefore = MinorFaults();
    TimeEachIteration(
        state,
        [&] {
            engine.Step();
            const auto before = std::chrono::steady_clock::now();
            glFinish();
            waits.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count());
        },
        upkeep);
    ReportTimes(state, "finish_", waits);
    if (!waits.empty()) {
        state.counters["raster_cpu_us"] =
            (gamebench::RasterThreadsNs() - rasterBefore) / 1e3 / double(waits.size());
        state.counters["page_faults"] = double(MinorFaults() - faultsBefore) / double(waits.size());
    }
    int drawn = 0, bars = 0;
    for (EnemyAi* ai : monsters) drawn += ai->isShown();
    state.counters["monsters_drawn"] = drawn;
    // What the last frame drew: the same on any machine, so a change of content shows here first.
    if (engine::RenderSystem* render = engine::RenderSystem::Current()) {
        const engine::FrameStats& s = render->renderer().stats();
        state.counters["draws"] = s.drawCalls;
        state.counters["instances"] = s.instances;
        state.counters["triangles"] = double(s.triangles);
    }
    (void)bars;
    state.counters["scene_scale"] = engine::DisplaySettings::RenderScale();
    if (const char* shot = std::getenv("EGGBORN_BENCH_SHOT")) {
        app->console().Execute(std::string("screenshot ") + shot);
        engine.Step();
    }
    app.reset();
}
BENCHMARK(BM_RegionFrame)
    ->ArgNames({"monsters", "width", "height", "quality"})
    ->Args({40, 1280, 720, 0})
    ->Args({40, 1280, 720, 1})
    ->Args({100, 1280, 720, 1})
    ->Args({250, 1280, 720, 0})
    ->Args({250, 1280, 720, 1})
    ->Args({40, 1920, 1080, 0})
    ->Iterations(BenchIterations(300))
    ->Unit(benchmark::kMillisecond);

}  // namespace
