#pragma once
// SpawnerVolume: a region's spawner as the world lays it out. Its object stands at the spawner's
// centre, named "EnemyBorn" under the region ("BigScene/Regions/<code>/EnemyBorn"), with a trigger
// sphere of `radius` on the "Default" layer. The region spawner (EnemyBorn) goes on the same object
// and takes its radius and quotas from here; the quotas are in creation order and hold monsters of
// the region's level band.
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "progression/ContentEnums.h"

struct EnemyQuota {
    EnemyType enemyType{};
    int maxCount = 0;
};

class SpawnerVolume : public engine::Component {
  public:
    std::string region;  // the region code ("XLY" ...)
    float radius = 0;    // metres around the object's position
    std::vector<EnemyQuota> quotas;
};
