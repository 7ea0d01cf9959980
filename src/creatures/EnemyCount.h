#pragma once
// One monster quota of a region spawner: `maxCount` monsters of `enemyType`, of which `count` have
// been created so far (authored, normally 0; raised as the spawner creates them).
#include "progression/ContentEnums.h"

struct EnemyCount {
    EnemyType enemyType = EnemyType::鸡;
    int maxCount = 0;
    int count = 0;
};
