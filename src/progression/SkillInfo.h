#pragma once
// One entry of the skill wheel (SkillTable.json).
#include <string>

struct SkillInfo {
    std::string skillTemplate;  // prefab of the skill object given to the beast when equipped
    std::string skillName;      // display name; also the preference key of its unlock flag
    std::string skillIcon;      // picture
    std::string skillDesc;
    float skillCd = 0.0f;  // cooldown in seconds once equipped
    int Count = 1;         // rewarded videos needed to unlock it
};
