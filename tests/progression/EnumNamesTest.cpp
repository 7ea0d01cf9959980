// Enumeration names: the values the tables and the preference store rely on, and the name mapping.
#include <gtest/gtest.h>

#include "progression/BeastEnums.h"
#include "progression/ContentEnums.h"

namespace {

// These numbers are part of the data format: tables are indexed by them and the record stores rank
// and beast as plain integers. Inserting a member in the middle shifts every later value. Where
// the last member is pinned, it equals the count less one, as with 38 beasts and 九尾 at 37.
TEST(EnumNamesTest, CountsAndFixedValues) {
    EXPECT_EQ(EnumCount<StateType>(), 6);
    EXPECT_EQ(EnumCount<MonsterType>(), 4);
    EXPECT_EQ(EnumCount<MonsterId>(), 38);
    EXPECT_EQ(EnumCount<EnemyType>(), 41);
    EXPECT_EQ(EnumCount<AIState>(), 18);
    EXPECT_EQ(EnumCount<EffectType>(), 5);
    EXPECT_EQ(static_cast<int>(MonsterId::玄武), 17);
    EXPECT_EQ(static_cast<int>(MonsterId::九尾), 37);
    EXPECT_EQ(static_cast<int>(EnemyType::九尾), 4);
    EXPECT_EQ(static_cast<int>(EnemyType::怒熊), 40);
    EXPECT_EQ(static_cast<int>(MonsterType::史诗), 3);
    EXPECT_EQ(static_cast<int>(AIState::Trudge), 17);
    EXPECT_EQ(static_cast<int>(EggType::火龙蛋), 3);
    EXPECT_EQ(static_cast<int>(ItemType::雪莲), 1);
    EXPECT_EQ(static_cast<int>(EnemyAtkType::PassiveAtk), 2);
    EXPECT_EQ(static_cast<int>(CardType::神话), 2);
}

// Each value goes to its name and back, which also shows that no two members share a name, since
// one of them would come back as the other. The checks after the loop cover both edges: the count
// itself and -1 give no value, and the unknown name is "?".
template <class E>
void ExpectRoundTrip() {
    for (int i = 0; i < EnumCount<E>(); ++i) {
        const E e = static_cast<E>(i);
        EXPECT_EQ(EnumFromName<E>(EnumName(e)), e) << EnumName(e);
        EXPECT_EQ(EnumFromInt<E>(i), e);
    }
    EXPECT_EQ(EnumFromInt<E>(EnumCount<E>()), std::nullopt);
    EXPECT_EQ(EnumFromInt<E>(-1), std::nullopt);
    EXPECT_EQ(EnumNameOf<E>(EnumCount<E>()), "?");
}

TEST(EnumNamesTest, NamesAndValuesMapBothWays) {
    ExpectRoundTrip<StateType>();
    ExpectRoundTrip<MonsterType>();
    ExpectRoundTrip<MonsterId>();
    ExpectRoundTrip<CardType>();
    ExpectRoundTrip<EggType>();
    ExpectRoundTrip<ItemType>();
    ExpectRoundTrip<EffectType>();
    ExpectRoundTrip<EnemyAtkType>();
    ExpectRoundTrip<AIState>();
    ExpectRoundTrip<EnemyType>();
    EXPECT_EQ(EnumName(StateType::真灵), "真灵");
    EXPECT_EQ(EnumFromName<EnemyType>("巨蝎"), EnemyType::巨蝎);
    // A name missing from this enumeration gives an empty result and no fallback member, so
    // callers must test before dereferencing.
    EXPECT_EQ(EnumFromName<EnemyType>("凤凰"), std::nullopt);
    // The same name in two enumerations keeps each one's own value.
    EXPECT_EQ(static_cast<int>(*EnumFromName<MonsterId>("火龙")), 24);
    EXPECT_EQ(static_cast<int>(*EnumFromName<EnemyType>("火龙")), 2);
}

}  // namespace
