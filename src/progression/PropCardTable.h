#pragma once
// The attribute cards (content "PropCardTable"): the panel draws one card from each list.
#include <vector>

#include "progression/CardInfo.h"

class PropCardTable {
  public:
    // Loads "PropCardTable" on first use and after the tables were unloaded; throws TableError.
    static PropCardTable& Instance();

    std::vector<CardInfo> NorCardPool;   // common, the free card
    std::vector<CardInfo> RareCardPool;  // rare
    std::vector<CardInfo> BestCardPool;  // best
};
