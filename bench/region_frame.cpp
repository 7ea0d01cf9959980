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
// clock on a busy machine), "page_faults" the process's minor faults per frame (buffers mapped afresh).
// Arguments: MONSTERS/WIDTH/HEIGHT/QUALITY: the monsters added around the beast (the game's own
// prefabs; up to 100 within 28 m ahead of it, a bigger crowd filling the view: a wedge in front of the
// camera from 5 to 37 m, inside the 40 m monsters are drawn within), the window size, and the quality level
// (0 high, 1 low), e.g. the two-core check at the low level: LP_NUM_THREADS=2 taskset -c 0,1 ...
// --benchmark_filter='monsters:40/width:1280/height:720/quality:1'
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "IterationStats.h"
#include "content/GameSetup.h"
#include "creatures/EnemyAi.h"
#include "platform/app/App.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderSystem.h"
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"

namespace {

// CPU time (ns) the driver's rasterising threads ("llvmpipe-N") have had so far: on software GL the
// pixels are shaded there, so this is the frame's fill cost apart from the main thread's.
double RasterThreadsNs() {
    double total = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("llvmpipe", 0) != 0) continue;
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        if (stat >> ns) total += ns;
    }
    return total;
}

// Minor page faults of the whole process so far: memory the frame maps afresh (buffers reallocated
// every frame) shows here.
long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

glm::vec3 Ground(float x, float z) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast({x, 500, z}, {0, -1, 0}, hit, 1000, engine::LayerMask::GetMask({"Terrain"})))
        return hit.point;
    return {x, 0, z};
}

void BM_RegionFrame(benchmark::State& state) {
    engine::AppOptions o;
    o.prefsPath = ":memory:";
    o.seed = 5;
    const int added = int(state.range(0));
    o.width = int(state.range(1));
    o.height = int(state.range(2));
    const int quality = int(state.range(3));
    std::unique_ptr<engine::App> app;
    try {
        app = std::make_unique<engine::App>(o);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    SetUpGame(*app);
    engine::Engine& engine = app->engine();
    engine.scenes().LoadScene(0);
    PlayerTable& table = PlayerTable::Instance();
    table.stateType = 1;
    table.InitPlayerData(1, 0);
    table.isHaveRole = 1;
    table.isFirstGame = 1;
    table.lv = 5;
    engine::Prefs().SetInt("ShowGuide", 1);
    engine::Prefs().SetInt("FrameCap", 0);  // a frame's time is its own, not the wait for the cap
    table.maxHp = 1e9f;
    table.hp = 1e9f;
    app->console().Execute("load 2");
    for (int i = 0; i < 180; ++i) engine.Step();

    engine::GameObject* beast = engine::GameObject::FindWithTag("Player");
    const glm::vec3 at = beast ? beast->transform().position() : glm::vec3(640, 0, 610);
    const EnemyType kinds[] = {EnemyType::鸡,   EnemyType::爪蛙,   EnemyType::花蟹,  EnemyType::牛,
                               EnemyType::仙羊, EnemyType::巨甲虫, EnemyType::寄居蟹};
    std::vector<EnemyAi*> monsters;
    glm::vec3 ahead(0, 0, 1);
    if (engine::Camera* cam = engine::Camera::main()) ahead = cam->transform().forward();
    ahead.y = 0;
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    const glm::vec3 side(ahead.z, 0, -ahead.x);
    constexpr float kNear = 5.0f, kFar = 37.0f;
    for (int i = 0; i < added; ++i) {
        glm::vec3 p;
        if (added <= 100) {
            const glm::vec2 off = engine::Random::insideUnitCircle() * 28.0f;
            p = Ground(at.x + off.x, at.z + 12 + off.y);
        } else {
            const float u = engine::Random::value();
            const float d =
                std::sqrt(kNear * kNear + u * (kFar * kFar - kNear * kNear));   // even over the area
            const float across = (engine::Random::value() * 2 - 1) * 0.7f * d;  // a 70-degree view
            const glm::vec3 q = at + ahead * d + side * across;
            p = Ground(q.x, q.z);
        }
        const EnemyInfo info = EnemyTable::Instance().GetEnemyInfo(int(kinds[i % 7]));
        if (engine::GameObject* go =
                engine::Prefabs::Instantiate(info.modelTemplate, p, glm::quat(1, 0, 0, 0)))
            if (auto* ai = go->GetComponent<EnemyAi>()) {
                ai->InitData(p);
                monsters.push_back(ai);
            }
    }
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
    const double rasterBefore = RasterThreadsNs();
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
        state.counters["raster_cpu_us"] = (RasterThreadsNs() - rasterBefore) / 1e3 / double(waits.size());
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
