#pragma once
// The skill wheel's list (content "SkillTable"), in the order the wheel shows it.
#include <vector>

#include "progression/SkillInfo.h"

class SkillTable {
  public:
    // Loads "SkillTable" on first use and after the tables were unloaded; throws TableError.
    static SkillTable& Instance();

    std::vector<SkillInfo> skillInfos;
};
