#pragma once
// The five bosses' fixed values shared by the boss list and the boss offer: unlock level, texts and
// the analytics name of an entry. Index = arena number (0 scorpion ... 4 fox).
#include <array>

namespace bosschallenge {

inline constexpr int kCount = 5;
inline constexpr std::array<int, kCount> kUnlockLevel{10, 20, 30, 40, 50};
inline constexpr std::array<const char*, kCount> kDeadKey{"ScoIsDead", "ApeIsDead", "DarIsDead", "KunIsDead",
                                                          "FoxIsDead"};
inline constexpr std::array<const char*, kCount> kLevelText{"推荐等级: 15", "推荐等级: 25", "推荐等级: 35",
                                                            "推荐等级: 45", "推荐等级: 55"};
inline constexpr std::array<const char*, kCount> kQuestion{
    "是否进入黄金沙漠,挑战魔鏖巨蝎?", "是否进入旷野森林,挑战齐天巨猿?", "是否进入炎热地狱,挑战炼狱魔龙?",
    "是否进入无尽大海,挑战噬月巨鲲?", "是否进入青丘之山,挑战涂山九尾?"};
// Null: the fox sends no click analytics.
inline constexpr std::array<const char*, kCount> kEnterAnalytics{
    "firstClickBossChallenge", "secondClickBossChallenge", "thirdClickBossChallenge",
    "fourthClickBossChallenge", nullptr};

inline bool Valid(int index) { return index >= 0 && index < kCount; }

}  // namespace bosschallenge
