#pragma once
// The two bonuses gathered from attribute cards, kept in the preference store (see PrefField).
// Never reset, not even by a rebirth.
#include "progression/PrefField.h"

class PropData {
  public:
    PropData() = delete;

    static inline PrefFloat addSpeed{"addSpeed", 0.0f};            // run-speed bonus, world units/s
    static inline PrefFloat reduceSkillCD{"reduceSkillCD", 0.0f};  // fraction of the skill cooldown removed
};
