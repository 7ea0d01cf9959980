#pragma once
// The enemy table (content "EnemyTable"): one record per EnemyType, at the position of its value.
#include <vector>

#include "progression/EnemyInfo.h"

class EnemyTable {
  public:
    // The loaded table; loads "EnemyTable" on first use and after the tables were unloaded.
    // Throws TableError when the file is missing or incomplete.
    static EnemyTable& Instance();

    // A copy of entry `enemyType`, by position (the entry's own enemyType is not consulted).
    // Throws std::out_of_range beyond the end of the list.
    EnemyInfo GetEnemyInfo(int enemyType) const { return enemyInfos.at(static_cast<std::size_t>(enemyType)); }

    std::vector<EnemyInfo> enemyInfos;
};
