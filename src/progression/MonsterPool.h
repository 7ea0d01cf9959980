#pragma once
// The beasts of one rank, in the order the evolution panel indexes them (entry 0 is the free card).
#include <vector>

#include "progression/BeastEnums.h"
#include "progression/MonsterData.h"

struct MonsterPool {
    StateType stateType = StateType::幼兽;
    std::vector<MonsterData> Monsters;
};
