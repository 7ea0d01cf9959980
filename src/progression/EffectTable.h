#pragma once
// The effect table (content "EffectTable"): one effect per EffectType, at the position of its value.
#include <string>
#include <vector>

#include "progression/EffectInfo.h"

class EffectTable {
  public:
    // Loads "EffectTable" on first use and after the tables were unloaded; throws TableError.
    static EffectTable& Instance();

    // The prefab name of effect `effectType` (0 to 4); empty (none) for any other value. The caller
    // makes its own copy of the prefab where it needs the effect.
    std::string GetEffect(int effectType) const;

    std::vector<EffectInfo> Effects;
};
