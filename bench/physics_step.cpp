// One physics step of a busy world: 250 monsters moved by the game each step (kinematic box
// colliders following their transforms), 50 trigger zones whose notices go to components, the player's
// character controller walking, all on a 257 x 257 heightfield.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "IterationStats.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

using namespace engine;

namespace {

// 257 samples a side span 256 cells, so the grid spacing is 400 / 256 = 1.5625 m.
constexpr int kSamples = 257;
constexpr float kSize = 400.0f;

// Both the heightfield samples and the placing of monsters, zones and player use this one
// function, so a change here moves the ground and everything standing on it together.
float Height(float x, float z) { return 3.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.02f * x; }

// Enter, stay and exit notices all add to one total, so a collider resting inside a zone keeps
// raising it.
class Counter : public Component {
  public:
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerStay(Collider&) override { ++count; }
    void OnTriggerExit(Collider&) override { ++count; }
    long count = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    // The layers a game names at set-up.
    Layers::Define(8, "Enemy");
    Layers::Define(13, "Player");
    Layers::Define(14, "Terrain");
    Engine engine;
    PhysicsSystem& physics = PhysicsSystem::Of(engine);

    // Samples are stored row by row along z, and dividing by kSamples - 1 puts the last one
    // exactly on the far edge: x = 256 gives 400 m.
    auto heights = std::make_shared<std::vector<float>>(std::size_t(kSamples) * kSamples);
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x)
            (*heights)[std::size_t(z) * kSamples + x] =
                Height(kSize * x / (kSamples - 1), kSize * z / (kSamples - 1));
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->SetLayer(Layers::NameToLayer("Terrain"));
    terrain->AddComponent<TerrainCollider>()->SetHeights(heights, kSamples, kSamples, {kSize, 0, kSize});

    // Monsters wander in circles inside a 200 m square, the zones sit among them.
    struct Monster {
        GameObject* go;
        // A point on the ground plane: its y holds the world z.
        glm::vec2 centre;
        float radius, phase;
    };
    std::vector<Monster> monsters;
    for (int i = 0; i < 250; ++i) {
        GameObject* go = GameObject::Create("monster");
        go->SetLayer(Layers::NameToLayer("Enemy"));
        go->SetTag("Enemy");
        auto* body = go->AddComponent<BoxCollider>();
        body->SetSize({1.2f, 1.5f, 2.0f});
        // Half the 1.5 m height, so the bottom of the box sits at the transform's position.
        body->SetCenter({0, 0.75f, 0});
        // Rows of 16, 13 m apart: i = 249 is column 9, row 15, centred at (217, 295).
        glm::vec2 c(100 + 13.0f * (i % 16), 100 + 13.0f * (i / 16));
        monsters.push_back({go, c, 3.0f + (i % 5), 0.37f * i});
    }
    std::vector<Counter*> counters;
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("zone");
        auto* s = go->AddComponent<SphereCollider>();
        s->SetTrigger(true);
        s->SetRadius(6.0f);
        float x = 100 + 29.0f * (i % 7), z = 100 + 29.0f * (i / 7);
        go->transform().SetPosition({x, Height(x, z), z});
        counters.push_back(go->AddComponent<Counter>());
    }
    GameObject* player = GameObject::Create("player");
    player->SetLayer(Layers::NameToLayer("Player"));
    player->transform().SetPosition({150, Height(150, 150) + 0.5f, 150});
    auto* cc = player->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});

    float t = 0;
    auto frame = [&] {
        t += 0.02f;
        for (auto& m : monsters) {
            // Dividing by the radius keeps the ground speed equal: radius 3 turns at 1 rad/s,
            // radius 6 at 0.5.
            float a = m.phase + t * 3.0f / m.radius;  // 3 m/s
            float x = m.centre.x + m.radius * std::cos(a), z = m.centre.y + m.radius * std::sin(a);
            m.go->transform().SetPosition({x, Height(x, z), z});
        }
        // 0.1 m per 0.02 s step is 5 m/s along a slowly turning heading; the downward part presses
        // the player to the ground.
        cc->Move({0.1f * std::cos(t * 0.3f), -0.04f, 0.1f * std::sin(t * 0.3f)});
        physics.PhysicsStep(0.02f);
    };
    // t is captured by reference, so the timed frames carry on from about 1 s instead of jumping
    // back to the start.
    for (int i = 0; i < 50; ++i) frame();  // settle the pairs
    // Counts are summed before and after, so notices from the warm-up stay out of the average.
    long before = 0;
    for (Counter* c : counters) before += c->count;
    TimeEachIteration(state, frame);
    long after = 0;
    for (Counter* c : counters) after += c->count;
    state.counters["notices/step"] = benchmark::Counter(double(after - before) / double(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

}  // namespace
