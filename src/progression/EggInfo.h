#pragma once
// One kind of egg (EggTable.json); a value record handed out by copy.
#include <string>

#include "progression/BeastEnums.h"
#include "progression/ContentEnums.h"

struct EggInfo {
    EggType eggType = EggType::熔岩蛋;
    MonsterType monsterType = MonsterType::普通;
    std::string name;
    std::string describe;
    float hatchTime = 5.0f;     // carried only; hatching lasts OtherSetting::HatchTime
    std::string headPortrait;   // picture
    std::string modelTemplate;  // prefab of the egg dropped into the world
};
