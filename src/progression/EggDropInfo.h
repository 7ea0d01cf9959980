#pragma once
// One line of an egg dropper's list: which egg, and the chance (0 to 1) that it drops.
#include "progression/ContentEnums.h"

struct EggDropInfo {
    EggType eggType = EggType::熔岩蛋;
    float rate = 0.0f;
};
