#pragma once
// One attribute card (PropCardTable.json). The attack, defence and health gains are fractions of the
// current beast's base values; the others are added as they are.
#include <string>

#include "progression/ContentEnums.h"

struct CardInfo {
    std::string cardName;
    std::string cardIcon;  // picture
    std::string cardDesc;
    CardType cardType = CardType::普通;
    float addAtk = 0.0f;          // fraction of the beast's base attack
    float addDef = 0.0f;          // fraction of the beast's base defence
    float addHpMax = 0.0f;        // fraction of the beast's base health
    float addVolume = 0.0f;       // added to each axis of the model scale
    float addSkillDamage = 0.0f;  // added to the skill-damage multiplier
    float reduceSkillCD = 0.0f;   // added to the cooldown reduction (capped at 0.8 by the panel)
    float addMoveSpeed = 0.0f;    // added to the speed bonus
    float addSkillLv = 0.0f;      // carried only
};
