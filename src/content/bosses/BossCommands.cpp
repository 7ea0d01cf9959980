/*
 * Adds the console command boss, which lists the bosses, damages one or spawns a new one. Bad
 * input is reported by throwing, with the usage or the reason as the message. Nothing is
 * remembered between commands: list and hit each gather the bosses afresh from the world.
 */
#include "content/bosses/BossCommands.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bosses/BossAI.h"
#include "platform/console/Console.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "progression/EnemyTable.h"

namespace {
using engine::Console;

// The true includes inactive objects, so bosses still waiting hidden in their arenas are found
// too. An index is only a place in this list and can shift when bosses come or go.
std::vector<BossAI*> AllBosses() {
    std::vector<BossAI*> all;
    for (engine::GameObject* root : engine::World::Current().roots())
        for (BossAI* ai : root->GetComponentsInChildren<BossAI>(true)) all.push_back(ai);
    return all;
}

float ParseFloat(const std::string& s) {
    std::size_t used = 0;
    float v = 0;
    try {
        v = std::stof(s, &used);
    } catch (...) {
        used = 0;
    }
    // stof stops at the first character it cannot use, so 12x is caught by comparing lengths; it
    // also accepts nan and inf, which isfinite refuses.
    if (used != s.size() || !std::isfinite(v)) throw std::invalid_argument("not a number: " + s);
    return v;
}

BossAI& At(const std::string& index) {
    const auto all = AllBosses();
    const float i = ParseFloat(index);
    // Checked while still a float, before the cast could cut 1.5 down to 1. With two bosses only 0
    // and 1 pass.
    if (i < 0 || i >= float(all.size()) || i != std::floor(i))
        throw std::invalid_argument("no boss " + index);
    return *all[static_cast<std::size_t>(i)];
}

void List() {
    const auto all = AllBosses();
    for (std::size_t i = 0; i < all.size(); ++i) {
        BossAI* ai = all[i];
        const glm::vec3 p = ai->transform().position();
        // A boss without an agent is listed with height 0.
        const engine::NavMeshAgent* agent = ai->agent.get();
        char line[320];
        std::snprintf(
            line, sizeof line,
            "%zu %s state=%s hp=%.0f/%.0f step=%d clock=%.0f height=%.1f shown=%d active=%d layer=%s "
            "pos=%.1f,%.1f,%.1f",
            i, ai->gameObject()->name().c_str(), std::string(EnumNameOf<AIState>(int(ai->bossState))).c_str(),
            ai->currentEnemyInfo.hp, ai->currentEnemyInfo.maxHp, ai->bossStep, ai->fightTime,
            agent ? agent->baseOffset() : 0.0f, ai->gameObject()->activeSelf() ? 1 : 0,
            ai->gameObject()->activeInHierarchy() ? 1 : 0,
            engine::Layers::LayerToName(ai->gameObject()->layer()).c_str(), p.x, p.y, p.z);
        Console::Current().Print(line);
    }
}

void Hit(const Console::Args& a) {
    // The command's own name is argument 0, so INDEX is a[2] and DAMAGE a[3].
    if (a.size() != 4) throw std::invalid_argument("usage: boss hit INDEX DAMAGE");
    BossAI& ai = At(a[2]);
    if (ai.currentEnemyInfo.hp <= 0) throw std::invalid_argument("boss " + a[2] + " is down");
    ai.UpdateEnemyHp(ParseFloat(a[3]));
    // Read again after the blow: a boss brought to zero moves to the EnemyDie layer, and a further
    // hit is refused above.
    if (ai.currentEnemyInfo.hp <= 0) ai.gameObject()->SetLayer(engine::Layers::NameToLayer("EnemyDie"));
}

void Spawn(const Console::Args& a) {
    if (a.size() != 5) throw std::invalid_argument("usage: boss spawn TYPE X Z");
    // Stays -1 unless the text is an EnemyType name or a single digit from 0 to 2; names of other
    // enemies fail the range check below.
    int type = -1;
    if (auto e = EnumFromName<EnemyType>(a[2]))
        type = static_cast<int>(*e);
    else if (a[2].size() == 1 && a[2][0] >= '0' && a[2][0] <= '2')
        type = a[2][0] - '0';
    if (type < 0 || type > 2) throw std::invalid_argument("TYPE must be 巨蝎, 血猿, 火龙 or 0..2");
    const float x = ParseFloat(a[3]), z = ParseFloat(a[4]);
    engine::RaycastHit hit;
    glm::vec3 pos{x, 0, z};
    // Looks for the ground from y = 500 down to -500; if no terrain is hit, the boss is placed at
    // y = 0.
    if (engine::Physics::Raycast({x, 500, z}, {0, -1, 0}, hit, 1000, engine::LayerMask::GetMask({"Terrain"})))
        pos = hit.point;
    const std::string prefab = EnemyTable::Instance().GetEnemyInfo(type).modelTemplate;
    engine::GameObject* go = engine::Prefabs::Instantiate(prefab, pos, glm::quat(1, 0, 0, 0));
    if (!go || !go->GetComponent<BossAI>()) throw std::runtime_error(prefab + " has no boss behaviour");
    go->SetActive(true);
}
}  // namespace

void RegisterBossCommands() {
    Console::Current().Register("boss", "boss list | boss hit INDEX DAMAGE | boss spawn TYPE X Z",
                                [](const Console::Args& a) {
                                    const std::string verb = a.size() > 1 ? a[1] : "";
                                    if (verb == "list") return List();
                                    if (verb == "hit") return Hit(a);
                                    if (verb == "spawn") return Spawn(a);
                                    throw std::invalid_argument("usage: boss list|hit|spawn");
                                });
}
