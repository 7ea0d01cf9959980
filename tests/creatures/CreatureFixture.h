#pragma once
// The world scene, headless, with monsters placed by hand: the fixture the monster tests drive.
// The beast ("Player") stands at the meadow's centre; monsters are made from their templates as a
// spawner makes them (copy, then InitData at the point).
#include <string>
#include <vector>

#include "../support/GameFixture.h"
#include "content/world/ShoreGuard.h"
#include "core/Messenger.h"
#include "creatures/EnemyAi.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"

class CreatureFixture : public GameFixture {
  protected:
    static constexpr glm::vec3 kMeadow{256, 0, 256};

    void SetUp() override {
        // Handlers of an earlier test may point into its frame; the bus outlives worlds.
        Messenger::ClearAllDelegate();
        Launch();
        // A hatched beast of the first rank, so the world has one to chase and bite.
        PlayerTable& table = PlayerTable::Instance();
        table.stateType = 0;
        table.InitPlayerData(0, 0);
        table.isHaveRole = 1;
        table.isFirstGame = 1;                   // no first-game reward panel
        engine::Prefs().SetInt("ShowGuide", 1);  // nor the guide (both make the beast invulnerable)
        Console("load 2");
        Run(0.5f);
        ASSERT_NE(Player(), nullptr);
        // Tests put the beast where they need it, shore or not.
        if (auto* guard = Player()->GetComponent<ShoreGuard>()) guard->SetEnabled(false);
    }

    void TearDown() override {
        GameFixture::TearDown();
        Messenger::ClearAllDelegate();
    }

    engine::GameObject* Player() { return engine::GameObject::FindWithTag("Player"); }

    static glm::vec3 Ground(float x, float z) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast({x, 500, z}, {0, -1, 0}, hit, 1000,
                                     engine::LayerMask::GetMask({"Terrain"})))
            return hit.point;
        return {x, 0, z};
    }
    // Puts the beast at (x, z) on the ground.
    void PlacePlayer(float x, float z) { Player()->transform().SetPosition(Ground(x, z)); }

    // A monster of `type` placed at (x, z) as a spawner places it; `scales` replaces its size choices.
    EnemyAi* Spawn(EnemyType type, float x, float z, std::vector<float> scales = {1.0f}) {
        const EnemyInfo info = EnemyTable::Instance().GetEnemyInfo(static_cast<int>(type));
        const glm::vec3 pos = Ground(x, z);
        engine::GameObject* go = engine::Prefabs::Instantiate(info.modelTemplate, pos, glm::quat(1, 0, 0, 0));
        EnemyAi* ai = go ? go->GetComponent<EnemyAi>() : nullptr;
        if (!ai) return nullptr;
        if (!scales.empty()) ai->scales = std::move(scales);
        ai->InitData(pos);
        return ai;
    }

    static int Layer(const char* name) { return engine::Layers::NameToLayer(name); }
};
