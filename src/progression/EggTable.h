#pragma once
// The egg table (content "EggTable"): one record per EggType, at the position of its value.
#include <vector>

#include "progression/EggInfo.h"

class EggTable {
  public:
    // Loads "EggTable" on first use and after the tables were unloaded; throws TableError.
    static EggTable& Instance();

    // A copy of entry `eggType`, by position; throws std::out_of_range beyond the end.
    EggInfo GetEggInfo(int eggType) const { return eggInfos.at(static_cast<std::size_t>(eggType)); }

    std::vector<EggInfo> eggInfos;
};
