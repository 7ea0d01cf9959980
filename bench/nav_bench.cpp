// Navigation costs on a scene the size of the game's world: a 600 x 600 hilly heightfield with rocks,
// plus five flat 60 x 60 arenas placed away from it.
//   BM_NavFirstBuild       baking every tile (worker threads)
//   BM_NavLoadFromCache    hashing the input, reading and checking the cache file, loading the tiles
//   BM_NavCrowdStep/...    one 0.02 s crowd step with 250 agents walking to random destinations
//   BM_NavFarSetDestination  asking for a destination anywhere in the world (plans the route)
//   BM_NavAgentsFrame      one engine frame with 250 NavMeshAgent objects (crowd + object poses)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "IterationStats.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/object/GameObject.h"

namespace {

using namespace engine;

constexpr float kWorld = 600.0f;
constexpr int kAgents = 250;

const NavGeometry& Scene() {
    static const NavGeometry geometry = [] {
        NavGeometry g;
        NavTerrain world;
        world.cellSize = 1.0f;
        world.width = world.depth = static_cast<int>(kWorld) + 1;
        world.heights.resize(static_cast<size_t>(world.width) * world.depth);
        for (int z = 0; z < world.depth; ++z)
            for (int x = 0; x < world.width; ++x)
                world.heights[static_cast<size_t>(z) * world.width + x] =
                    6.0f * std::sin(x * 0.031f) * std::cos(z * 0.027f) +
                    2.5f * std::sin(x * 0.11f + z * 0.07f) + 1.0f * std::cos(x * 0.23f - z * 0.19f);
        g.terrains.push_back(std::move(world));
        for (int i = 0; i < 5; ++i) {
            NavTerrain arena;
            arena.origin = {700.0f + i * 100.0f, 0.0f, 100.0f};
            arena.cellSize = 2.0f;
            arena.width = arena.depth = 31;
            arena.heights.assign(31 * 31, 0.0f);
            g.terrains.push_back(std::move(arena));
        }
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(10.0f, kWorld - 10.0f), size(0.5f, 3.0f), yaw(0.0f, 6.283f);
        for (int i = 0; i < 150; ++i) {
            NavBox rock;
            rock.center = {pos(rng), 0.0f, pos(rng)};
            rock.halfExtents = {size(rng), 2.0f + size(rng), size(rng)};
            rock.rotation = glm::angleAxis(yaw(rng), glm::vec3(0, 1, 0));
            g.boxes.push_back(rock);
        }
        return g;
    }();
    return geometry;
}

// The run's own cache folder, removed when the run ends.
std::filesystem::path CacheDir() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("eggborn-nav-bench-" + std::to_string(::getpid()));
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

const std::shared_ptr<NavMesh>& SharedMesh() {
    static const std::shared_ptr<NavMesh> mesh = NavMesh::LoadOrBuild(Scene(), {}, CacheDir()).mesh;
    return mesh;
}

void BM_NavFirstBuild(benchmark::State& state) {
    TimeEachIteration(state, [&] {
        auto mesh = NavMesh::Build(Scene());
        benchmark::DoNotOptimize(mesh);
        state.counters["tiles"] = mesh->tileCount();
        state.counters["polygons"] = mesh->polygonCount();
    });
}
BENCHMARK(BM_NavFirstBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NavLoadFromCache(benchmark::State& state) {
    SharedMesh();  // makes sure the cache file exists
    TimeEachIteration(state, [&] {
        auto result = NavMesh::LoadOrBuild(Scene(), {}, CacheDir());
        if (result.source != NavMesh::Source::Cache) state.SkipWithError("cache miss");
        benchmark::DoNotOptimize(result.mesh);
        state.counters["file_MB"] = std::filesystem::file_size(result.file) / 1.0e6;
    });
}
BENCHMARK(BM_NavLoadFromCache)->Unit(benchmark::kMillisecond);

// Random points of the world mesh (not the arenas), `reach` around `center` (anywhere when reach is 0).
glm::vec3 RandomPoint(const NavMesh& mesh, std::mt19937& rng, glm::vec3 center, float reach) {
    for (;;) {
        std::uniform_real_distribution<float> any(5.0f, kWorld - 5.0f), around(-reach, reach);
        const glm::vec3 p =
            reach > 0 ? center + glm::vec3(around(rng), 0, around(rng)) : glm::vec3(any(rng), 0, any(rng));
        if (p.x < 0 || p.z < 0 || p.x > kWorld || p.z > kWorld) continue;
        if (auto hit = mesh.SamplePosition(p + glm::vec3(0, 3, 0), 12.0f)) return hit->position;
    }
}

// range(0): how far destinations lie (0: anywhere in the world, else within that many units, as a
// monster patrols its territory).
void BM_NavCrowdStep(benchmark::State& state) {
    const float reach = static_cast<float>(state.range(0));
    NavWorld world(SharedMesh(), kAgents);
    std::mt19937 rng(42);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < kAgents; ++i) {
        ids.push_back(world.AddAgent(RandomPoint(*SharedMesh(), rng, {}, 0.0f)));
        world.SetDestination(ids.back(), RandomPoint(*SharedMesh(), rng, world.position(ids.back()), reach));
    }
    for (int i = 0; i < 50; ++i) world.Step(0.02f);  // past the first burst of path searches
    int retargets = 0;
    TimeEachIteration(
        state, [&] { world.Step(0.02f); },
        [&] {
            for (NavAgentId id : ids)
                if (!world.hasPath(id) && !world.pathPending(id)) {
                    world.SetDestination(id, RandomPoint(*SharedMesh(), rng, world.position(id), reach));
                    ++retargets;
                }
        });
    state.counters["retargets"] = retargets;
}
// A fixed number of steps, so every repetition walks the same agents along the same paths.
BENCHMARK(BM_NavCrowdStep)->Arg(30)->Arg(0)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// SetDestination to a far point: the route is planned at once (the crowd then walks it leg by leg).
void BM_NavFarSetDestination(benchmark::State& state) {
    NavWorld world(SharedMesh(), 4);
    std::mt19937 rng(44);
    const NavAgentId id = world.AddAgent(RandomPoint(*SharedMesh(), rng, {}, 0.0f));
    std::vector<glm::vec3> targets;
    for (int i = 0; i < 64; ++i) targets.push_back(RandomPoint(*SharedMesh(), rng, {}, 0.0f));
    size_t i = 0;
    TimeEachIteration(
        state, [&] { benchmark::DoNotOptimize(world.SetDestination(id, targets[i++ % targets.size()])); });
}
BENCHMARK(BM_NavFarSetDestination)->Unit(benchmark::kMicrosecond);

void BM_NavAgentsFrame(benchmark::State& state) {
    Engine engine;
    NavSystem::Of(engine).SetMesh(SharedMesh());
    std::mt19937 rng(43);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject* go = GameObject::Create("Monster");
        go->transform().SetPosition(RandomPoint(*SharedMesh(), rng, {}, 0.0f));
        agents.push_back(go->AddComponent<NavMeshAgent>());
        agents.back()->SetDestination(RandomPoint(*SharedMesh(), rng, go->transform().position(), 30.0f));
    }
    engine.Step(50, 0.02f);
    TimeEachIteration(
        state, [&] { engine.Step(1, 0.02f); },  // one physics step a frame
        [&] {
            for (NavMeshAgent* a : agents)
                if (!a->hasPath() && !a->pathPending())
                    a->SetDestination(RandomPoint(*SharedMesh(), rng, a->transform().position(), 30.0f));
        });
}
BENCHMARK(BM_NavAgentsFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
