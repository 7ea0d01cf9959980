// One step of the living world, as the game runs it: the world scene with its terrain, navigation
// mesh, region spawners, fruit and the beast, and N live monsters spread over the eight regions (the
// first region's own monsters included; the rest placed as its spawner would place them in every
// region, with that region's kinds), each running its EnemyAi state machine on a navigation agent.
//
// Timed: engine.Frame(0.02 s) = exactly one physics step (FixedUpdate of every monster, the beast,
// the simulation with trigger notices, the crowd) plus the frame's updates, sequences, animation,
// tweens and the null renderer's pass. Set-up, the world load and a 3 s warm-up are outside the
// timing. Every iteration is timed (median, p99, max); one core: the game is single-threaded.
// "step_*" counters time the world step alone (from the end of the frame's early updates to the end
// of the physics phase: every FixedUpdate, the simulation with its trigger notices, the crowd); the
// rest of the frame is the frame's updates, animation and drawing's preparation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <vector>

#include "IterationStats.h"
#include "content/GameSetup.h"
#include "creatures/EnemyAi.h"
#include "creatures/EnemyBorn.h"
#include "creatures/SpawnerVolume.h"
#include "platform/app/App.h"
#include "platform/console/Console.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"

namespace {

// Last in every phase: its early update is the last thing before the fixed steps, its physics step
// the last thing of each.
class StepClock : public engine::EngineSystem {
  public:
    int order() const override { return INT_MAX; }
    void EarlyUpdate() override { _start = std::chrono::steady_clock::now(); }
    void PhysicsStep(float) override {
        const auto now = std::chrono::steady_clock::now();
        if (recording) us.push_back(std::chrono::duration<double, std::micro>(now - _start).count());
        _start = now;
    }
    bool recording = false;
    std::vector<double> us;

  private:
    std::chrono::steady_clock::time_point _start;
};

template <class T>
std::vector<T*> All() {
    std::vector<T*> found;
    for (engine::GameObject* root : engine::World::Current().roots())
        for (T* t : root->GetComponentsInChildren<T>(true)) found.push_back(t);
    return found;
}

int LiveMonsters() {
    int n = 0;
    for (EnemyAi* ai : All<EnemyAi>())
        n += ai->currentEnemyInfo.hp > 0 && ai->gameObject()->activeInHierarchy();
    return n;
}

void BM_MonsterStep(benchmark::State& state) {
    const int wanted = int(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / "eggborn-bench-monster-step";
    std::filesystem::create_directories(dir);
    engine::AppOptions o;
    o.headless = true;
    o.prefsPath = ":memory:";
    o.seed = 99;
    auto app = std::make_unique<engine::App>(o);
    SetUpGame(*app);
    app->engine().scenes().LoadScene(0);
    engine::Engine& engine = app->engine();
    // A hatched beast that stands its ground for the whole run.
    PlayerTable& table = PlayerTable::Instance();
    table.stateType = 0;
    table.InitPlayerData(0, 0);
    table.isHaveRole = 1;
    table.isFirstGame = 1;
    engine::Prefs().SetInt("ShowGuide", 1);
    table.maxHp = 1e9f;
    table.hp = 1e9f;
    app->console().Execute("load 2");
    engine.RunFor(2.0f);

    // Fill every region round-robin with its own kinds until N monsters live.
    const auto volumes = All<SpawnerVolume>();
    std::vector<EnemyBorn*> spawners;
    for (SpawnerVolume* v : volumes)
        if (auto* b = v->GetComponent<EnemyBorn>()) spawners.push_back(b);
    int have = LiveMonsters();
    for (std::size_t k = 0; have < wanted && !spawners.empty(); ++k) {
        EnemyBorn* born = spawners[k % spawners.size()];
        SpawnerVolume* volume = born->GetComponent<SpawnerVolume>();
        if (volume->quotas.empty()) continue;
        const EnemyType type = volume->quotas[(k / spawners.size()) % volume->quotas.size()].enemyType;
        glm::vec3 at;
        if (!born->RandomPoint(born->transform().position(), born->radius, at)) continue;
        born->CreateEnemy(type, at);
        ++have;
    }
    engine.RunFor(3.0f);

    StepClock& clock = engine.AddSystem<StepClock>();
    clock.recording = true;
    TimeEachIteration(state, [&] { engine.Frame(0.02f); });
    clock.recording = false;
    ReportTimes(state, "step_", clock.us);
    state.counters["monsters_live"] = LiveMonsters();
    state.counters["monsters"] = double(All<EnemyAi>().size());
    int shown = 0;
    for (EnemyAi* ai : All<EnemyAi>()) shown += ai->isShown();
    state.counters["monsters_drawn"] = shown;
    app.reset();
}
BENCHMARK(BM_MonsterStep)
    ->Arg(0)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Iterations(BenchIterations(6000))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
