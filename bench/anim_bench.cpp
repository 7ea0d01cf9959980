// Animation cost per frame for a crowded world: N beasts, each an Animator on a shared controller
// walking a blend tree with footfall events, with bool transitions checked every frame and a pose
// handed over each frame.
//   BM_AnimateFrame/N   one 60 fps engine frame with N animators (events go to a counting component)
#include <benchmark/benchmark.h>

#include "IterationStats.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"

namespace {

using namespace engine;

std::shared_ptr<AnimatorController> Beast() {
    auto c = std::make_shared<AnimatorController>("beast");
    c->AddClip("Idle_1", 2.0f, true);
    c->AddClip("Walk_1", 1.0f, true)
        .AddEventNormalized(0.25f, "PlayRunSound")
        .AddEventNormalized(0.75f, "PlayRunSound");
    c->AddClip("Run_1", 0.5f, true).AddEventNormalized(0.5f, "PlayRunSound");
    c->AddClip("Atk_1", 1.0f).AddEvent(0.5f, "AttackEvent").AddEventNormalized(1.0f, "AttackOverEvent");
    c->AddClip("Die", 1.5f);
    c->AddBlendTree("Blend Tree", "Speed", {{"Idle_1", 0}, {"Walk_1", 2}, {"Run_1", 6}});
    c->AddState("Atk_1");
    c->AddState("Die");
    c->AddFloat("Speed", 3);
    c->AddBool("Die");
    c->AddBool("isHurt");
    c->AddAnyStateTransition("Die").If("Die");
    c->AddTransition("Blend Tree", "Atk_1").If("isHurt");
    c->AddTransition("Atk_1", "Blend Tree").ExitTime(1.0f).Fade(0.2f);
    return c;
}

struct Feet : Component {
    long steps = 0;
    Feet() {
        RegisterOperation("PlayRunSound", std::function<void()>([this] { ++steps; }));
    }
};

void BM_AnimateFrame(benchmark::State& state) {
    Engine engine;
    auto controller = Beast();
    float sink = 0;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Beast");
        go->AddComponent<Feet>();
        auto* a = go->AddComponent<Animator>(controller);
        a->SetFloat("Speed", 1.0f + (i % 50) * 0.1f);
        a->Play("Blend Tree", (i % 10) * 0.1f);
        a->onPose = [&sink](const AnimatorPose& p) { sink += p.normalizedTime; };
    }
    TimeEachIteration(state, [&] { engine.Step(1); });
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimateFrame)->Arg(50)->Arg(300);

}  // namespace
