// The renderer's stress frame, in the game: the world scene with the hatched beast in the first region
// and CREATURES of the game's own monsters (the region's kinds, from their prefabs) crowding the view,
// standing where they were put (their minds switched off, so every frame draws the same crowd) and
// moving as the game animates them, every one struck once so its head bar shows, about 50 floating
// damage numbers in the game font, a blood spray now and then, the region around (terrain, sea,
// ground cover, trees, rocks, sky) and the game's HUD. Run it under the GL the machine has, e.g.
// llvmpipe without a display, and for the two-core budget at the low level:
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/release/bench/bench_render_frame
//     --benchmark_filter='creatures:250/width:1280/height:720/quality:1'
// One iteration is one game frame (animation, posing, drawing, the UI and the present) followed by
// glFinish, so the rasterising is in the time. Every frame is timed: median, p95, p99, max;
// "process_cpu_ms" is the whole process's processor time per frame and "raster_cpu_ms" that of
// llvmpipe's rasterising threads (on a shared machine the clock waits for other programs, these do
// not). EGGBORN_BENCH_SHOT=FILE writes the first timed frame as a PNG.
// Arguments: CREATURES/WIDTH/HEIGHT/QUALITY (0 high, 1 low).
// BM_RenderStressFrameEngineSide: the same frame headless (the null renderer), what the game's side of
// it (gathering, posing, texts, HUD) costs before any GL work.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "GameBench.h"
#include "IterationStats.h"
#include "platform/object/Prefabs.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderSystem.h"

namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct StressScene {
    std::unique_ptr<engine::App> app;
    std::vector<EnemyAi*> crowd;
    int frames = 0;

    // False (with `error`) when no window opens.
    bool Build(bool window, int creatures, int width, int height, int quality, std::string& error) {
        try {
            app = gamebench::MakeGame({.window = window, .width = width, .height = height});
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
        // Headless, the frames are still gathered and posed, and handed to the null renderer.
        if (!window) engine::RenderSystem::Current()->SetDrawing(true);
        gamebench::EnterWorld(*app);
        crowd = gamebench::AddCrowd(creatures);
        engine::DisplaySettings::SetQualityLevel(quality);
        app->engine().Step(30);  // the crowd's first frames (Awake, Start, models built)
        for (EnemyAi* ai : crowd) {
            ai->UpdateEnemyHp(0.1f * ai->currentEnemyInfo.maxHp);
            ai->SetEnabled(false);
        }
        for (int i = 0; i < 60; ++i) Frame();  // numbers and sprays up to their steady count
        return true;
    }

    void Frame() {
        engine::RenderSystem* render = engine::RenderSystem::Current();
        // About 50 numbers in the air, at most 3 new ones a frame so they do not all expire together.
        if (render && !crowd.empty()) {
            auto& texts = render->floatingTexts();
            for (int i = int(texts.entries().size()), added = 0; i < 50 && added < 3; ++i, ++added) {
                const EnemyAi* ai = crowd[std::size_t(frames * 7 + i * 13) % crowd.size()];
                engine::FloatingTextParams p;
                p.size = 40;
                texts.Show(ai->transform().position() + glm::vec3(0, 2.5f, 0),
                           "-" + std::to_string(100 + (frames + i) % 900), p);
            }
        }
        if (frames % 30 == 0 && !crowd.empty())
            engine::Prefabs::Instantiate(
                "Effect/Blood",
                crowd[std::size_t(frames / 30) % crowd.size()]->transform().position() +
                    glm::vec3(0, 0.6f, 0),
                glm::quat(1, 0, 0, 0));
        ++frames;
        app->engine().Step(1);
    }
};

void BM_RenderStressFrame(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    StressScene scene;
    std::string error;
    if (!scene.Build(true, int(state.range(0)), int(state.range(1)), int(state.range(2)), int(state.range(3)),
                     error)) {
        state.SkipWithError(("no GL window: " + error).c_str());
        return;
    }
    if (const char* shot = std::getenv("EGGBORN_BENCH_SHOT")) {
        scene.app->console().Execute(std::string("screenshot ") + shot);
        scene.Frame();
    }
    const double cpuBefore = ProcessCpuSeconds(), rasterBefore = gamebench::RasterThreadsNs();
    TimeEachIteration(state, [&] {
        scene.Frame();
        glFinish();
    });
    const double frames = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["process_cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 / frames;
    state.counters["raster_cpu_ms"] = (gamebench::RasterThreadsNs() - rasterBefore) / 1e6 / frames;
    int drawn = 0;
    for (EnemyAi* ai : scene.crowd) drawn += ai->isShown();
    state.counters["monsters_drawn"] = drawn;
    engine::RenderSystem* render = engine::RenderSystem::Current();
    const engine::FrameStats& s = render->renderer().stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = double(s.triangles);
    state.counters["quads"] = s.canvasQuads;
    state.counters["texts"] = double(render->floatingTexts().entries().size());
    state.counters["shadows"] = s.shadows;
}
BENCHMARK(BM_RenderStressFrame)
    ->ArgNames({"creatures", "width", "height", "quality"})
    ->Args({250, 1280, 720, 0})
    ->Args({250, 1280, 720, 1})
    ->Args({100, 1280, 720, 1})
    ->Args({250, 1920, 1080, 0})
    ->Iterations(BenchIterations(200))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RenderStressFrameEngineSide(benchmark::State& state) {
    StressScene scene;
    std::string error;
    if (!scene.Build(false, int(state.range(0)), 1280, 720, 1, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    TimeEachIteration(state, [&] { scene.Frame(); });
    state.counters["items"] = engine::RenderSystem::Current()->renderer().stats().sceneItems;
}
BENCHMARK(BM_RenderStressFrameEngineSide)
    ->ArgNames({"creatures"})
    ->Arg(250)
    ->Iterations(BenchIterations(200))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
