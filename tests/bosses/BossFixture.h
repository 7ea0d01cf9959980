#pragma once
// The world scene, headless, for the arena fights: the beast is taken into an arena the way the
// boss challenge menu takes it (the "EnterBossScene" event), and the fight is watched on the bosses'
// own state and on the beast's record.
#include <string>
#include <vector>

#include "../support/GameFixture.h"
#include "bosses/BossAI.h"
#include "core/Messenger.h"
#include "creatures/EnemyAi.h"
#include "flow/SceneCtrl.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"

class BossFixture : public GameFixture {
  protected:
    void SetUp() override {
        Launch();
        Run(2.5f);  // the boot fades into the start scene (the music player and the host bridge live on)
        // A returning player: no first-game guide panel (which would make the beast invulnerable).
        Console("pref set ShowGuide int 1");
        Console("load 2");
        Run(0.5f);
        ASSERT_NE(PlayerCtrl::Instance, nullptr);
        ASSERT_NE(SceneCtrl::Instance, nullptr);
    }

    engine::GameObject* Player() {
        return PlayerCtrl::Instance ? PlayerCtrl::Instance->gameObject() : nullptr;
    }
    glm::vec3 PlayerPos() { return Player()->transform().position(); }

    // Into arena `sceneId` (0 desert .. 4 fox) as the challenge menu does; the boss wakes there.
    void Enter(int sceneId) {
        Messenger::Broadcast<int>("EnterBossScene", sceneId);
        Run(0.2f);
    }
    engine::GameObject* Arena(int sceneId) { return SceneCtrl::Instance->Arena(sceneId); }

    // The boss of arena 0..2 (BossAI), or the monster of arena 3 or 4.
    BossAI* Boss(int sceneId) {
        engine::GameObject* arena = Arena(sceneId);
        return arena ? arena->GetComponentInChildren<BossAI>(true) : nullptr;
    }
    EnemyAi* ArenaMonster(int sceneId) {
        engine::GameObject* arena = Arena(sceneId);
        return arena ? arena->GetComponentInChildren<EnemyAi>(true) : nullptr;
    }

    static glm::vec3 Ground(float x, float z) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast({x, 500, z}, {0, -1, 0}, hit, 1000,
                                     engine::LayerMask::GetMask({"Terrain"})))
            return hit.point;
        return {x, 0, z};
    }
    // Puts the beast on the ground at `p` (x and z), facing `towards` when given.
    void PlacePlayer(glm::vec3 p) {
        SceneCtrl::Instance->characterController->SetEnabled(false);
        Player()->transform().SetPosition(Ground(p.x, p.z) + glm::vec3(0, 0.05f, 0));
        SceneCtrl::Instance->characterController->SetEnabled(true);
    }
    void PlacePlayerNear(const engine::GameObject& boss, float metres) {
        const glm::vec3 b = boss.transform().position();
        PlacePlayer(b + glm::vec3(0, 0, -metres));
    }
    // A tough beast that outlives a long test unless a test wants it hurt.
    void Tough(float hp = 1e7f, float def = 0) {
        PlayerTable& t = PlayerTable::Instance();
        t.maxHp = hp;
        t.hp = hp;
        t.def = def;
    }
    float Hp() { return PlayerTable::Instance().hp; }

    static int Layer(const char* name) { return engine::Layers::NameToLayer(name); }
    // Counts the events of `name` (no arguments) published from now on.
    std::shared_ptr<int> Count(const char* name) {
        auto n = std::make_shared<int>(0);
        Messenger::AddListener(name, [n] { ++*n; });
        return n;
    }
};
