#pragma once
// One kind of wild monster or boss (EnemyTable.json). A value record: every lookup hands out a copy,
// and a monster changes its own copy, never the table.
#include <string>

#include "progression/ContentEnums.h"

struct EnemyInfo {
    EnemyType enemyType = EnemyType::巨蝎;
    EnemyAtkType enemyAtkType = EnemyAtkType::DoNo;
    std::string aiName;  // display name
    std::string describe;
    int lv = 1;       // level shown on the head bar and the info bar
    float hp = 0.0f;  // current health; the table holds the starting value
    float maxHp = 0.0f;
    int hpReceiveRate = 0;  // regeneration per tick
    float atkValue = 0.0f;
    float def = 0.0f;
    float walkSpeed = 0.0f;     // patrol speed, world units per second
    float runSpeed = 0.0f;      // chase and flight speed, world units per second
    float exp = 0.0f;           // experience for eating it
    int resetTime = 0;          // seconds until a dead monster comes back
    int territorialLimits = 0;  // world units from home beyond which a chase ends
    int safeDistance = 0;       // world units at which the monster notices the player
    float atkDis = 0.0f;        // attack reach, world units
    int coin = 0;               // coins for eating it (scaled by 0.8 to 1.2 when eaten)
    std::string modelTemplate;  // prefab the spawners copy
};
