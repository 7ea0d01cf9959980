#pragma once
// What the benchmarks of the game's frames share: a game on a throw-away store with a hatched beast,
// a crowd of the game's own monsters (their prefabs, as the region spawners make them) placed where
// the camera sees them, and the CPU time of llvmpipe's rasterising threads.
//
//   auto app = gamebench::MakeGame({.window = true, .width = 1280, .height = 720});
//   gamebench::EnterWorld(*app);             // the world scene, the beast placed, 3 s run
//   auto crowd = gamebench::AddCrowd(250);  // in front of the camera
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"

namespace gamebench {

struct GameOptions {
    bool window = true;  // false: headless, the null renderer
    int width = 1280, height = 720;
    unsigned seed = 5;
    int lv = 5;  // the beast's level: its birth point is its level's region
};

// A game with a hatched beast of `lv` that cannot die, uncapped (a frame's time is its own, not the
// wait for the frame cap). Throws when no window opens.
inline std::unique_ptr<engine::App> MakeGame(const GameOptions& g) {
    engine::AppOptions o;
    o.headless = !g.window;
    o.prefsPath = ":memory:";
    o.seed = g.seed;
    o.width = g.width;
    o.height = g.height;
    auto app = std::make_unique<engine::App>(o);
    SetUpGame(*app);
    app->engine().scenes().LoadScene(0);
    PlayerTable& table = PlayerTable::Instance();
    table.stateType = 1;
    table.InitPlayerData(1, 0);
    table.isHaveRole = 1;
    table.isFirstGame = 1;
    table.lv = g.lv;
    table.maxHp = 1e9f;
    table.hp = 1e9f;
    engine::Prefs().SetInt("ShowGuide", 1);
    engine::Prefs().SetInt("FrameCap", 0);
    // As in play: on the low level the scene's scale follows the machine (unless EGGBORN_FIXED_SCALE
    // is set, for comparing builds at the same scale).
    engine::DisplaySettings::SetAdaptiveScale(!std::getenv("EGGBORN_FIXED_SCALE"));
    return app;
}

// Loads the world and runs 3 s: the beast is placed at its birth point once its model is built and
// the loading panel is gone.
inline void EnterWorld(engine::App& app) {
    app.console().Execute("load 2");
    app.engine().Step(180);
}

// The terrain's height under (x, z).
inline glm::vec3 Ground(float x, float z) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast({x, 500, z}, {0, -1, 0}, hit, 1000, engine::LayerMask::GetMask({"Terrain"})))
        return hit.point;
    return {x, 0, z};
}

// Adds `count` monsters of the first region's kinds from the game's prefabs around the beast: up to
// 100 within 28 m ahead of it; a bigger crowd fills the view, a wedge in front of the camera from 5 to
// 37 m (monsters are drawn within 40 m), spread evenly over its area.
inline std::vector<EnemyAi*> AddCrowd(int count) {
    engine::GameObject* beast = engine::GameObject::FindWithTag("Player");
    const glm::vec3 at = beast ? beast->transform().position() : glm::vec3(640, 0, 610);
    const EnemyType kinds[] = {EnemyType::鸡,   EnemyType::爪蛙,   EnemyType::花蟹,  EnemyType::牛,
                               EnemyType::仙羊, EnemyType::巨甲虫, EnemyType::寄居蟹};
    glm::vec3 ahead(0, 0, 1);
    if (engine::Camera* cam = engine::Camera::main()) ahead = cam->transform().forward();
    ahead.y = 0;
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    const glm::vec3 side(ahead.z, 0, -ahead.x);
    constexpr float kNear = 5.0f, kFar = 37.0f;
    std::vector<EnemyAi*> monsters;
    for (int i = 0; i < count; ++i) {
        glm::vec3 p;
        if (count <= 100) {
            const glm::vec2 off = engine::Random::insideUnitCircle() * 28.0f;
            p = Ground(at.x + off.x, at.z + 12 + off.y);
        } else {
            const float u = engine::Random::value();
            const float d = std::sqrt(kNear * kNear + u * (kFar * kFar - kNear * kNear));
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
    return monsters;
}

// CPU time (ns) the driver's rasterising threads ("llvmpipe-N") have had so far: on software GL the
// pixels are shaded there, so this is the frame's fill cost apart from the main thread's.
inline double RasterThreadsNs() {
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

}  // namespace gamebench
