#pragma once
// The increments of every level: what reaching a level adds to maximum health, regeneration, attack
// and defence, the experience then needed for the next level, and the level's analytics event.
#include <optional>
#include <string_view>

struct LevelRow {
    float hp;
    float hpReceiveRate;
    float atk;
    float def;
    float maxExp;
    std::string_view event;  // empty when the level reports nothing
};

class LevelTable {
  public:
    LevelTable() = delete;

    // The row of level `lv`: levels 2 to 59 have their own, every level from 61 on shares one;
    // level 60 and levels below 2 have none.
    static std::optional<LevelRow> Row(int lv);

    // From this level on the five bosses can be fought again at every level-up.
    static constexpr int kBossResetLevel = 61;
};
