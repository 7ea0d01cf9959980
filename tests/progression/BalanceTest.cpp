// A beast that levels normally arrives at the start of every band with about the stats that a
// restart after death gives at that level, so dying costs levels but never leaves the beast much
// stronger or weaker than one that got there by playing.
//
// Normal levelling: hatch a young beast, take every level-up, evolve as soon as the level allows
// (10, 20, 30, 40, 50), always into the free card (entry 0 of the next pool). No attribute cards.
//
// Tolerances. Health, attack and defence: 6 %. The level rows are fixed, so content can only move the
// free beasts' base values, and those must not fall as the rank rises; with that rule attack cannot be
// nearer than about 4.8 % at 31, 41 and 51 at once (the rows add 1540 attack from 41 to 51 while the
// restart values step by 2400, and from 31 to 41 they add 625 where the restart steps by 2200).
// Regeneration: 12 %. From 41 to 51 the rows alone add 3206.75 regeneration where the restart values
// step by only 2250, so even a zero base at the top ranks leaves at least 10.2 % at 41 or 51.
// The experience threshold is not compared: it comes from the level rows alone, whatever the content.
#include <cmath>
#include <string>

#include "ProgressionFixture.h"
#include "progression/PlayerTable.h"

namespace {

struct Expected {
    int lv;
    float maxHp, hpReceiveRate, atkValue, def;
};
// The restart values of the session manager at the first level of each band.
constexpr Expected kRestart[] = {
    {1, 400, 50, 35, 5},          {11, 2400, 240, 190, 55},     {21, 5900, 590, 619, 164},
    {31, 15000, 1500, 1500, 360}, {41, 35500, 3550, 3700, 900}, {51, 58000, 5800, 6100, 2300},
};
constexpr float kStatTolerance = 0.06f;
constexpr float kRegenTolerance = 0.12f;

using BalanceTest = ProgressionTest;

void ExpectNear(float actual, float expected, float tolerance, const std::string& what) {
    EXPECT_LE(std::fabs(actual / expected - 1.0f), tolerance)
        << what << ": " << actual << " against " << expected;
}

void Check(PlayerTable& t, const Expected& e, const std::string& who) {
    const std::string at = who + " at level " + std::to_string(e.lv);
    ExpectNear(t.maxHp, e.maxHp, kStatTolerance, at + " maxHp");
    ExpectNear(t.atkValue, e.atkValue, kStatTolerance, at + " atkValue");
    ExpectNear(t.def, e.def, kStatTolerance, at + " def");
    ExpectNear(t.hpReceiveRate, e.hpReceiveRate, kRegenTolerance, at + " hpReceiveRate");
}

// Plays from hatching young beast `first` to level 59, checking at the start of every band.
void Replay(PlayerTable& t, int first) {
    t.isHaveRole = 0;
    t.stateType = 0;
    t.InitPlayerData(0, first);
    t.isHaveRole = 1;
    const std::string who = t.monsterName();
    std::size_t next = 0;
    for (int lv = 1; lv < 60; ++lv) {
        ASSERT_EQ(t.lv, lv);
        if (next < std::size(kRestart) && kRestart[next].lv == lv) Check(t, kRestart[next++], who);
        if (lv < 59 && t.IsCanBig(lv) && t.stateType < 5) {
            // The evolution: the rank is chosen, the growth grants a level, then the new beast.
            t.stateType = t.stateType + 1;
            t.lv = lv + 1;
            t.LvUp(t.lv, false);
            t.InitPlayerData(t.stateType, 0);
        } else {
            t.lv = lv + 1;
            t.LvUp(t.lv, false);
        }
    }
    EXPECT_EQ(next, std::size(kRestart));
    EXPECT_EQ(t.stateType, 5);
}

TEST_F(BalanceTest, NormalLevellingMeetsTheRestartValuesWhateverTheFirstBeast) {
    const std::size_t young = PlayerTable::Instance().Y_Pool.Monsters.size();
    for (std::size_t first = 0; first < young; ++first) {
        prefs.SetInt("isHaveRole", 0);
        Replay(PlayerTable::Instance(), static_cast<int>(first));
    }
}

}  // namespace
