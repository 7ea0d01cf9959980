// One physics step of the whole open world, as the game runs it: a 600 x 600 hilly heightfield (terrain
// collider plus the navigation mesh baked from the same heights), 250 monsters walking their
// territories on NavMeshAgents with kinematic box colliders on layer "Enemy", 50 trigger spheres where
// the monsters walk, and the player's character controller moving every step.
//
// Timed: engine.Frame(0.02 s), which is exactly one physics step (FixedUpdate hooks, simulation with
// trigger notices, crowd). Set-up, the mesh load and a warm-up stay outside the timing. The mesh comes
// from a cache folder under the temp folder, so only the first run ever bakes it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "IterationStats.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

using namespace engine;

namespace {

constexpr int kSamples = 601;  // one sample a metre
constexpr float kWorld = 600.0f;
constexpr int kMonsters = 250;
constexpr int kZones = 50;
constexpr float kWanderReach = 30.0f;

float Height(float x, float z) {
    return 6.0f * std::sin(x * 0.031f) * std::cos(z * 0.027f) + 2.5f * std::sin(x * 0.11f + z * 0.07f) +
           1.0f * std::cos(x * 0.23f - z * 0.19f);
}

std::filesystem::path CacheDir() {
    return std::filesystem::temp_directory_path() / "eggborn-bench-world-step";
}

// Counts every notice; the zones of the game (hazards, pick-up areas) do about this much work each.
class Zone : public Component {
  public:
    void OnTriggerEnter(Collider&) override {
        ++inside;
        ++notices;
    }
    void OnTriggerStay(Collider&) override { ++notices; }
    void OnTriggerExit(Collider&) override {
        --inside;
        ++notices;
    }
    int inside = 0;
    long notices = 0;
};

// A monster patrolling its territory: a new random spot within reach of home once it has arrived.
class Wander : public Component {
  public:
    Wander(glm::vec3 home, std::mt19937* rng) : _home(home), _rng(rng) {}
    void FixedUpdate() override {
        if (!_agent) _agent = GetComponent<NavMeshAgent>();
        if (_agent->hasPath() || _agent->pathPending()) return;
        std::uniform_real_distribution<float> around(-kWanderReach, kWanderReach);
        for (int attempt = 0; attempt < 4; ++attempt) {
            glm::vec3 p = _home + glm::vec3(around(*_rng), 0, around(*_rng));
            p.x = std::clamp(p.x, 2.0f, kWorld - 2.0f);
            p.z = std::clamp(p.z, 2.0f, kWorld - 2.0f);
            p.y = Height(p.x, p.z);
            if (_agent->SetDestination(p)) {
                ++retargets;
                return;
            }
        }
    }
    static inline long retargets = 0;

  private:
    glm::vec3 _home;
    std::mt19937* _rng;
    NavMeshAgent* _agent = nullptr;
};

// The player running wide circles, pressed to the ground.
class PlayerRun : public Component {
  public:
    void FixedUpdate() override {
        if (!_cc) _cc = GetComponent<CharacterController>();
        _t += Time::deltaTime();
        const float a = _t * 0.25f;
        _cc->Move(Time::deltaTime() * glm::vec3(6.0f * std::cos(a), -9.8f, 6.0f * std::sin(a)));
    }

  private:
    CharacterController* _cc = nullptr;
    float _t = 0;
};

class StepCounter : public Component {
  public:
    void FixedUpdate() override { ++steps; }
    long steps = 0;
};

void BM_WorldStep(benchmark::State& state) {
    // The layers a game names at set-up.
    Layers::Define(8, "Enemy");
    Layers::Define(13, "Player");
    Layers::Define(14, "Terrain");
    Engine engine;
    PhysicsSystem::Of(engine);
    NavSystem& nav = NavSystem::Of(engine);

    auto heights = std::make_shared<std::vector<float>>(std::size_t(kSamples) * kSamples);
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x)
            (*heights)[std::size_t(z) * kSamples + x] = Height(float(x), float(z));
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->SetLayer(Layers::NameToLayer("Terrain"));
    terrain->AddComponent<TerrainCollider>()->SetHeights(heights, kSamples, kSamples, {kWorld, 0, kWorld});

    NavGeometry geometry;
    NavTerrain ground;
    ground.width = ground.depth = kSamples;
    ground.cellSize = kWorld / (kSamples - 1);
    ground.heights = *heights;
    geometry.terrains.push_back(std::move(ground));
    const NavMesh::Source source = nav.LoadMesh(geometry, {}, CacheDir());
    if (!nav.mesh() || nav.mesh()->tileCount() == 0) {
        state.SkipWithError("no navigation mesh");
        return;
    }

    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> anywhere(40.0f, kWorld - 40.0f), near(-10.0f, 10.0f);
    std::vector<glm::vec3> homes;
    std::vector<Zone*> zones;
    for (int i = 0; i < kZones; ++i) {
        const float x = anywhere(rng), z = anywhere(rng);
        homes.push_back({x, Height(x, z), z});
        GameObject* go = GameObject::Create("zone");
        go->transform().SetPosition(homes.back());
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetTrigger(true);
        sphere->SetRadius(6.0f);
        zones.push_back(go->AddComponent<Zone>());
    }
    // Five monsters share each zone's neighbourhood as their territory.
    const int enemy = Layers::NameToLayer("Enemy");
    for (int i = 0; i < kMonsters; ++i) {
        const glm::vec3 home = homes[i % kZones];
        const float x = std::clamp(home.x + near(rng), 2.0f, kWorld - 2.0f);
        const float z = std::clamp(home.z + near(rng), 2.0f, kWorld - 2.0f);
        GameObject* go = GameObject::Create("Monster");
        go->SetLayer(enemy);
        go->SetTag("Enemy");
        go->transform().SetPosition({x, Height(x, z), z});
        auto* body = go->AddComponent<BoxCollider>();
        body->SetSize({1.2f, 1.5f, 2.0f});
        body->SetCenter({0, 0.75f, 0});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
        go->AddComponent<NavMeshAgent>();
        go->AddComponent<Wander>(home, &rng);
    }
    GameObject* player = GameObject::Create("Player");
    player->SetLayer(Layers::NameToLayer("Player"));
    player->SetTag("Player");
    player->transform().SetPosition({300, Height(300, 300) + 0.5f, 300});
    player->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
    player->AddComponent<PlayerRun>();
    auto* steps = player->AddComponent<StepCounter>();

    engine.Step(100, 0.02f);  // first paths found, trigger pairs settled

    auto noticeCount = [&] {
        long n = 0;
        for (Zone* zone : zones) n += zone->notices;
        return n;
    };
    const long noticesBefore = noticeCount(), retargetsBefore = Wander::retargets, stepsBefore = steps->steps;
    TimeEachIteration(state, [&] { engine.Frame(0.02f); });
    const double n = double(state.iterations());
    state.counters["notices/step"] = double(noticeCount() - noticesBefore) / n;
    state.counters["retargets/step"] = double(Wander::retargets - retargetsBefore) / n;
    state.counters["physics_steps/frame"] = double(steps->steps - stepsBefore) / n;
    state.counters["mesh_from_cache"] = source == NavMesh::Source::Cache ? 1 : 0;
}
// A fixed number of frames, so every repetition replays the same world.
BENCHMARK(BM_WorldStep)->Iterations(BenchIterations(3000))->Unit(benchmark::kMicrosecond);

}  // namespace
