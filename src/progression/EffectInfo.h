#pragma once
// One visual effect of the effect table: its kind and the prefab to copy where it is needed.
#include <string>

#include "progression/ContentEnums.h"

struct EffectInfo {
    EffectType effectType = EffectType::Blood;
    std::string effectTemplate;  // prefab, e.g. "Effect/Blood"
};
