/*
 * Registers the "enemy" console command, whose second word picks one of four handlers: spawn,
 * list, hit or count. Arguments are checked first, and bad input or a failed spawn is reported by
 * throwing, so the console's caller has to deal with exceptions. Listing, hitting and counting
 * each collect the monsters afresh from the scene roots and keep nothing between commands. An
 * index printed by "enemy list" therefore fits "enemy hit" only while the set and order of
 * monsters stay the same.
 */
#include "content/creatures/CreatureCommands.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "creatures/EnemyAi.h"
#include "platform/console/Console.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "progression/EnemyTable.h"

namespace {
using engine::Console;

// The order is scene root order, then the order of the component search inside each root; List and
// Hit both count on it. The true asks for inactive objects as well, which is why List and Count
// test activeInHierarchy themselves.
std::vector<EnemyAi*> AllMonsters() {
    std::vector<EnemyAi*> all;
    for (engine::GameObject* root : engine::World::Current().roots())
        for (EnemyAi* ai : root->GetComponentsInChildren<EnemyAi>(true)) all.push_back(ai);
    return all;
}

// Tries the text as an enum name first and as a number second. The whole text must be used up:
// "12x" stops after two of three characters and is refused.
int ParseType(const std::string& s) {
    if (auto e = EnumFromName<EnemyType>(s)) return static_cast<int>(*e);
    std::size_t used = 0;
    // Starts outside the valid range, so a failed conversion is refused by the same test as a
    // number that is too large.
    int v = -1;
    try {
        v = std::stoi(s, &used);
    } catch (...) {
    }
    if (used != s.size() || v < 0 || v >= EnumCount<EnemyType>())
        throw std::invalid_argument("no enemy type " + s);
    return v;
}

// Trailing text such as "1.5m" is refused, and so are "inf" and "nan", which stof accepts but the
// isfinite test does not.
float ParseFloat(const std::string& s) {
    std::size_t used = 0;
    float v = 0;
    try {
        v = std::stof(s, &used);
    } catch (...) {
        used = 0;
    }
    if (used != s.size() || !std::isfinite(v)) throw std::invalid_argument("not a number: " + s);
    return v;
}

// The ray starts at height 500 and runs 1000 down, so it finds terrain between y = 500 and y =
// -500. Where it hits none, the point falls back to y = 0.
glm::vec3 Ground(float x, float z) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast({x, 500, z}, {0, -1, 0}, hit, 1000, engine::LayerMask::GetMask({"Terrain"})))
        return hit.point;
    return {x, 0, z};
}

void Spawn(const Console::Args& a) {
    if (a.size() < 5 || a.size() > 6) throw std::invalid_argument("usage: enemy spawn TYPE X Z [COUNT]");
    const int type = ParseType(a[2]);
    const float x = ParseFloat(a[3]), z = ParseFloat(a[4]);
    const int count = a.size() == 6 ? static_cast<int>(ParseFloat(a[5])) : 1;
    // The fraction is already cut off here: 2.9 spawns two monsters, while 0.5 has become 0 and is
    // refused.
    if (count < 1 || count > 500) throw std::invalid_argument("COUNT must be 1 to 500");
    const EnemyInfo info = EnemyTable::Instance().GetEnemyInfo(type);
    for (int i = 0; i < count; ++i) {
        // A single monster stands exactly on (X, Z). A group scatters over a disc that widens with
        // its size: radius 8 for 10 monsters, 204 for 500.
        const glm::vec2 off =
            count == 1 ? glm::vec2(0) : engine::Random::insideUnitCircle() * (4.0f + count * 0.4f);
        const glm::vec3 pos = Ground(x + off.x, z + off.y);
        engine::GameObject* go = engine::Prefabs::Instantiate(info.modelTemplate, pos, glm::quat(1, 0, 0, 0));
        EnemyAi* ai = go ? go->GetComponent<EnemyAi>() : nullptr;
        // This ends the whole command; monsters spawned by earlier turns of the loop stay in the
        // world.
        if (!ai) throw std::runtime_error(info.modelTemplate + " has no monster behaviour");
        ai->InitData(pos);
    }
}

void List() {
    const auto all = AllMonsters();
    for (std::size_t i = 0; i < all.size(); ++i) {
        EnemyAi* ai = all[i];
        const glm::vec3 p = ai->transform().position();
        // snprintf cuts a longer line at 255 characters instead of writing past the buffer.
        char line[256];
        std::snprintf(line, sizeof line,
                      "%zu %s state=%s hp=%.0f/%.0f lv=%d shown=%d active=%d layer=%s pos=%.1f,%.1f,%.1f", i,
                      ai->gameObject()->name().c_str(),
                      std::string(EnumNameOf<AIState>(int(ai->AIState))).c_str(), ai->currentEnemyInfo.hp,
                      ai->currentEnemyInfo.maxHp, ai->currentEnemyInfo.lv, ai->isShown() ? 1 : 0,
                      ai->gameObject()->activeInHierarchy() ? 1 : 0,
                      engine::Layers::LayerToName(ai->gameObject()->layer()).c_str(), p.x, p.y, p.z);
        Console::Current().Print(line);
    }
}

void Hit(const Console::Args& a) {
    if (a.size() != 4) throw std::invalid_argument("usage: enemy hit INDEX DAMAGE");
    const auto all = AllMonsters();
    const float index = ParseFloat(a[2]);
    // The range is tested on the float before the cast, so the cast cannot overflow. A fraction is
    // dropped afterwards: 2.7 means monster 2.
    if (index < 0 || index >= float(all.size())) throw std::invalid_argument("no monster " + a[2]);
    EnemyAi* ai = all[static_cast<std::size_t>(index)];
    ai->UpdateEnemyHp(ParseFloat(a[3]));
    // A monster without health left moves to the "EnemyDie" layer here, after the damage has been
    // applied.
    if (ai->currentEnemyInfo.hp <= 0) ai->gameObject()->SetLayer(engine::Layers::NameToLayer("EnemyDie"));
}

// live and bodies add up to monsters, but hidden overlaps both. onMesh and offMesh cover only
// agents that are active and enabled, so their sum can be smaller than monsters.
void Count() {
    int all = 0, live = 0, bodies = 0, hidden = 0, onMesh = 0, offMesh = 0;
    for (EnemyAi* ai : AllMonsters()) {
        ++all;
        (ai->currentEnemyInfo.hp > 0 ? live : bodies)++;
        if (!ai->isShown() || !ai->gameObject()->activeInHierarchy()) ++hidden;
        if (const engine::NavMeshAgent* agent = ai->agent.get(); agent && agent->isActiveAndEnabled())
            (agent->isOnNavMesh() ? onMesh : offMesh)++;
    }
    Console::Current().Print("monsters=" + std::to_string(all) + " live=" + std::to_string(live) +
                             " bodies=" + std::to_string(bodies) + " hidden=" + std::to_string(hidden) +
                             " onMesh=" + std::to_string(onMesh) + " offMesh=" + std::to_string(offMesh) +
                             " objects=" + std::to_string(engine::World::Current().objectCount()));
}
}  // namespace

void RegisterCreatureCommands() {
    Console::Current().Register(
        "enemy", "enemy spawn TYPE X Z [COUNT] | enemy list | enemy hit INDEX DAMAGE | enemy count",
        [](const Console::Args& a) {
            // The size test keeps a bare "enemy" from reading an argument that is not there; it
            // ends in the usage error below.
            const std::string verb = a.size() > 1 ? a[1] : "";
            if (verb == "spawn") return Spawn(a);
            if (verb == "list") return List();
            if (verb == "hit") return Hit(a);
            if (verb == "count") return Count();
            throw std::invalid_argument("usage: enemy spawn|list|hit|count");
        });
}
