/*
 * Adds one step to the world build that fits the portals and puts a boss into each of the five
 * arenas. Each boss is made hidden and handed to an ArenaGuest on the arena's root, which shows it
 * on the first arrival and then runs onArrival, if set. The sky events are built last.
 */
#include "content/bosses/ArenaBosses.h"

#include <array>
#include <string>

#include "bosses/BossAI.h"
#include "bosses/BossDoor.h"
#include "content/bosses/ArenaGuest.h"
#include "content/world/WorldScene.h"
#include "creatures/EnemyAi.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "progression/EnemyTable.h"

using engine::GameObject;

namespace {
// The position in this list is the scene id. It also picks the world door below and the boss's
// entry in EnemyTable, so the three must keep the same order.
constexpr std::array<const char*, 5> kArenas{"DesertScene", "ForestScene", "VolcanoScene", "SeaScene",
                                             "FoxScene"};
constexpr std::array<const char*, 5> kWorldDoors{"DesertSceneDoor", "ForestSceneDoor", "VolcanoSceneDoor",
                                                 "SeaSceneDoor", "FoxSceneDoor"};

GameObject* Root(const std::string& name) {
    // A root already marked for destruction may still be listed under the same name, so it is
    // passed over.
    for (GameObject* root : engine::World::Current().roots())
        if (root->name() == name && !root->destroyRequested()) return root;
    return nullptr;
}

// A null parent gives null, so the result of Root can be passed straight in.
GameObject* Below(GameObject* parent, const char* path) {
    engine::Transform* t = parent ? parent->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void FitDoor(GameObject& gate, GameObject* bornPoint) {
    auto* door = gate.AddComponent<BossDoor>();
    door->Effect = arenas::BuildTeleportLight(gate);
    door->BornPoint = bornPoint;
}

void PlaceBoss(int sceneId) {
    GameObject* arena = Root(kArenas[sceneId]);
    GameObject* point = Below(arena, "BossPoint");
    if (!arena || !point) return;
    GameObject* exit = Below(arena, "BigSceneDoor");
    if (exit) FitDoor(*exit, Below(exit, "BornPoint"));
    // The two doors cross over: the world gate leads to the arena's StartPos, the arena's exit to
    // its own BornPoint.
    if (GameObject* gate = Below(Root("BigScene"), (std::string("Portals/") + kWorldDoors[sceneId]).c_str()))
        FitDoor(*gate, Below(arena, "StartPos"));

    const EnemyInfo info = EnemyTable::Instance().GetEnemyInfo(sceneId);
    GameObject* boss = engine::Prefabs::Instantiate(info.modelTemplate, &arena->transform());
    if (!boss) return;
    // Asleep until the beast first comes in (the arena is hidden before anyone arrives).
    boss->SetActive(false);
    boss->transform().SetPosition(point->transform().position());
    boss->transform().SetRotation(point->transform().rotation());
    auto* guest = arena->AddComponent<ArenaGuest>();
    guest->guests.push_back(boss);
    // A BossAI only needs its exit; the whale and the fox run on EnemyAi and are set up further on
    // arrival.
    if (auto* ai = boss->GetComponent<BossAI>()) {
        ai->OutDoor = exit;
        return;
    }
    auto* monster = boss->GetComponent<EnemyAi>();
    if (!monster) return;
    if (sceneId == 3)
        if (GameObject* scheduler = arenas::BuildWhaleSkills(*arena, *boss))
            guest->guests.push_back(scheduler);
    if (sceneId == 4) arenas::BuildFoxSkills(*boss);
    // The callback runs long after this function has returned, so it holds Refs and checks that
    // the monster still exists.
    const engine::Ref<EnemyAi> ai(monster);
    const engine::Ref<GameObject> door(exit);
    const glm::vec3 at = point->transform().position();
    guest->onArrival = [ai, door, at] {
        if (!ai) return;
        // The arena's monster was made with the world, before the beast: it learns of the beast
        // when the beast first comes in, or it would never notice it.
        if (!ai->player) ai->player = engine::GameObject::FindWithTag("Player");
        ai->OutDoor = door;
        ai->InitData(at);
    };
}
}  // namespace

void RegisterArenaBosses() {
    // The world's build steps outlive a run (tests start many games in one process): added once.
    static bool added = false;
    if (added) return;
    added = true;
    AddWorldBuildStep([] {
        for (int id = 0; id < 5; ++id) PlaceBoss(id);
        arenas::BuildSkyEvents();
    });
}
