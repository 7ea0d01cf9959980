// A frame of the busiest boss fight at 1280x720 under whatever GL the machine has (llvmpipe with
// SDL_VIDEODRIVER=offscreen): the whole game in its world scene, the beast in the whale's sea arena
// beside the whale, with all three of the whale's skills out at once around it (five water
// tornadoes with their spray, the water burst's geyser, the water shield) and the HUD.
//
// One iteration is one engine frame of 1/60 s (every system: physics, behaviour, animation, the
// 3D scene, particles, UI, present) followed by glFinish, so the rasterising is included. Between
// iterations (untimed) the skills are called again every 8 s of game time so they never all rest.
// Set-up (boot, the world's build, entering the arena) stays outside the timing.
// EGGBORN_BENCH_SHOT=FILE writes one mid-fight frame as a PNG.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "IterationStats.h"
#include "content/GameSetup.h"
#include "core/Messenger.h"
#include "creatures/EnemyAi.h"
#include "flow/SceneCtrl.h"
#include "platform/app/App.h"
#include "platform/console/Console.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"

namespace {

void CallSkills() {
    if (!PlayerCtrl::Instance) return;
    const glm::vec3 p = PlayerCtrl::Instance->transform().position();
    Messenger::Broadcast<glm::vec3>("Skill1", p);
    Messenger::Broadcast<glm::vec3>("Skill2", p + glm::vec3(6, 0, 4));
    Messenger::Broadcast<glm::vec3>("Skill3", p + glm::vec3(-4, 0, 2));
}

void BM_BossFightFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::AppOptions o;
    o.prefsPath = ":memory:";
    o.width = 1280;
    o.height = 720;
    o.seed = 7;
    engine::App app(o);
    SetUpGame(app);
    engine::Engine& e = app.engine();
    e.scenes().LoadScene(0);
    e.RunFor(2.5f);
    app.console().Execute("pref set ShowGuide int 1");
    app.console().Execute("pref set isFirstGame int 1");
    app.console().Execute("pref set FrameCap int 0");  // a frame's time is its own, not the wait for the cap
    app.console().Execute("load 2");
    e.RunFor(1.0f);
    Messenger::Broadcast<int>("EnterBossScene", 3);
    e.RunFor(4.0f);
    PlayerTable::Instance().maxHp = 1e9f;
    PlayerTable::Instance().hp = 1e9f;
    // Face the whale from a few metres.
    if (SceneCtrl* scene = SceneCtrl::Instance)
        if (engine::GameObject* arena = scene->Arena(3))
            if (auto* whale = arena->GetComponentInChildren<EnemyAi>(true); whale && PlayerCtrl::Instance) {
                const glm::vec3 w = whale->transform().position();
                scene->characterController->SetEnabled(false);
                PlayerCtrl::Instance->transform().SetPosition(w + glm::vec3(0, 0.5f, -16));
                scene->characterController->SetEnabled(true);
            }
    CallSkills();
    e.RunFor(4.5f);  // the tornadoes rise
    if (const char* shot = std::getenv("EGGBORN_BENCH_SHOT"))
        app.console().Execute(std::string("screenshot ") + shot);
    float since = 0;
    TimeEachIteration(
        state,
        [&] {
            e.Frame(1.0f / 60.0f);
            glFinish();
        },
        [&] {
            since += 1.0f / 60.0f;
            if (since > 8) {
                since = 0;
                CallSkills();
            }
        });
}
BENCHMARK(BM_BossFightFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
