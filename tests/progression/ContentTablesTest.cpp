// The shipped tables: each loads, holds every entry the game indexes, and keeps the rules the rest of
// the game relies on (every beast in one pool, evolution pools of three, rising ranks).
#include <set>
#include <string>

#include "ProgressionFixture.h"
#include "flow/OtherSetting.h"
#include "progression/EffectTable.h"
#include "progression/EggTable.h"
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"
#include "progression/PropCardTable.h"
#include "progression/SkillTable.h"

namespace {

using ContentTablesTest = ProgressionTest;

// The enumeration's number is the position in the table, so a content row that is missing, extra
// or out of order would hand out the wrong entry. The sizes are asserted rather than expected
// because the loops below index up to the expected count.
TEST_F(ContentTablesTest, EveryEnumTableHoldsItsEntriesInOrder) {
    const EnemyTable& enemies = EnemyTable::Instance();
    ASSERT_EQ(enemies.enemyInfos.size(), static_cast<std::size_t>(EnumCount<EnemyType>()));
    for (int i = 0; i < EnumCount<EnemyType>(); ++i) {
        const EnemyInfo e = enemies.GetEnemyInfo(i);
        EXPECT_EQ(static_cast<int>(e.enemyType), i) << EnumNameOf<EnemyType>(i);
        EXPECT_FALSE(e.aiName.empty());
        // An entry is handed out at full health, so the content must keep hp and maxHp equal.
        EXPECT_FLOAT_EQ(e.hp, e.maxHp) << e.aiName;
        EXPECT_GT(e.maxHp, 0) << e.aiName;
        EXPECT_GT(e.exp, 0) << e.aiName;
        EXPECT_GT(e.coin, 0) << e.aiName;
        EXPECT_GT(e.atkDis, 100) << e.aiName << ": reach is in centimetres";
        EXPECT_FALSE(e.modelTemplate.empty());
    }
    const EggTable& eggs = EggTable::Instance();
    ASSERT_EQ(eggs.eggInfos.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int>(eggs.GetEggInfo(i).eggType), i);
    const EffectTable& effects = EffectTable::Instance();
    ASSERT_EQ(effects.Effects.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // The vector is read directly here to compare the stored type with its position. GetEffect
        // gives only the path, and gives an empty string for an index outside the table, so a
        // non-empty result also shows that the index was accepted.
        EXPECT_EQ(static_cast<int>(effects.Effects[i].effectType), i);
        EXPECT_FALSE(effects.GetEffect(i).empty());
    }
    EXPECT_EQ(effects.GetEffect(static_cast<int>(EffectType::Blood)), "Effect/Blood");
}

TEST_F(ContentTablesTest, LookupsAreByPositionAndHandOutCopies) {
    // The table is taken by value, so the swap below disturbs this copy and not the shared
    // instance that the rest of the test reads.
    EnemyTable table = EnemyTable::Instance();
    std::swap(table.enemyInfos[3], table.enemyInfos[4]);
    EXPECT_EQ(table.GetEnemyInfo(3).enemyType, EnemyType::九尾);  // position decides, not the stored type

    // An enemy taken from the table can lose health in play without wounding the next one of its
    // kind: after hp is set to 1 here, a second lookup must still return the full value.
    EnemyInfo whale = EnemyTable::Instance().GetEnemyInfo(3);
    EXPECT_EQ(whale.aiName, "噬月巨鲲");
    const float full = whale.hp;
    whale.hp = 1;
    EXPECT_FLOAT_EQ(EnemyTable::Instance().GetEnemyInfo(3).hp, full);

    // The two failure styles differ and callers depend on which one they get. Enemy and egg
    // lookups throw one past the end (41 enemies end at 40, 4 eggs end at 3), while an effect
    // index outside the table yields an empty string.
    EXPECT_THROW(EnemyTable::Instance().GetEnemyInfo(41), std::out_of_range);
    EXPECT_THROW(EggTable::Instance().GetEggInfo(4), std::out_of_range);
    EXPECT_EQ(EffectTable::Instance().GetEffect(5), "");
    EXPECT_EQ(EffectTable::Instance().GetEffect(-1), "");
}

// Two counts together prove that each beast appears exactly once: total counts entries, seen
// counts distinct ids. If one beast were listed twice and another left out, total would still be
// 38 but seen would drop to 37.
TEST_F(ContentTablesTest, EveryBeastLivesInExactlyOnePoolAndEvolutionPoolsOfferThree) {
    const PlayerTable& t = PlayerTable::Instance();
    std::set<int> seen;
    int total = 0;
    for (int rank = 0; rank < 6; ++rank) {
        const MonsterPool& pool = *t.PoolOf(rank);
        EXPECT_EQ(static_cast<int>(pool.stateType), rank);
        // The young pool is exempt, since it is where a beast hatches and not an evolution choice.
        // From rank 1 on, the panel needs three cards to offer.
        if (rank >= 1) {
            EXPECT_GE(pool.Monsters.size(), 3u) << "rank " << rank;
        }
        for (const MonsterData& m : pool.Monsters) {
            seen.insert(static_cast<int>(m.monsterId));
            ++total;
            EXPECT_EQ(m.name, EnumName(m.monsterId));
            EXPECT_FALSE(m.describe.empty());
            EXPECT_FALSE(m.modelTemplate.empty());
            // This works in both directions: a young beast must have no skill, and a beast of a
            // higher rank must have one.
            EXPECT_EQ(m.skill.empty(), rank == 0) << m.name << ": beasts get a skill from 猛兽 on";
        }
    }
    EXPECT_EQ(total, EnumCount<MonsterId>());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(EnumCount<MonsterId>()));
}

// Each rank is compared with the one directly below, which orders all six. Health, attack and
// defence are compared between the free beasts at entry 0, while size and price are compared
// across whole pools.
TEST_F(ContentTablesTest, RanksRiseInStatsSizeAndPrice) {
    const PlayerTable& t = PlayerTable::Instance();
    for (int rank = 1; rank < 6; ++rank) {
        const MonsterPool& lower = *t.PoolOf(rank - 1);
        const MonsterPool& pool = *t.PoolOf(rank);
        const MonsterData& prev = lower.Monsters[0];
        const MonsterData& free = pool.Monsters[0];  // the free card of the evolution panel
        SCOPED_TRACE(free.name);
        EXPECT_GT(free.hp, prev.hp);
        EXPECT_GT(free.atkValue, prev.atkValue);
        EXPECT_GT(free.def, prev.def);
        // The starting values lie beyond the expected content, so the first beast of each pool
        // replaces them.
        float maxScaleBelow = 0, minScale = 1e9f;
        int maxPriceBelow = 0, minPrice = 1 << 30;
        for (const MonsterData& m : lower.Monsters) {
            maxScaleBelow = std::max(maxScaleBelow, m.originalScale.x);
            maxPriceBelow = std::max(maxPriceBelow, m.price);
        }
        for (const MonsterData& m : pool.Monsters) {
            minScale = std::min(minScale, m.originalScale.x);
            minPrice = std::min(minPrice, m.price);
            // The paid cards never sell a weaker beast than the free one.
            EXPECT_GE(m.hp, free.hp);
            // Equality is allowed because the loop also meets the free beast itself.
            EXPECT_GE(m.price, free.price);
        }
        // The smallest beast of a rank must be strictly larger than the largest one below, so any
        // evolution visibly grows the beast, whichever card is taken. The price check that follows
        // has the same shape.
        EXPECT_GT(minScale, maxScaleBelow);
        EXPECT_GT(minPrice, maxPriceBelow);
    }
}

TEST_F(ContentTablesTest, SkillsCardsAndTuningAreComplete) {
    const SkillTable& skills = SkillTable::Instance();
    std::set<std::string> names;
    for (const SkillInfo& s : skills.skillInfos) {
        names.insert(s.skillName);
        EXPECT_GT(s.skillCd, 0) << s.skillName;
        EXPECT_GE(s.Count, 1) << s.skillName;
    }
    for (const char* named :
         {"熔岩吐息", "龙之吐息", "霜落", "龙啸破", "冰霜刺击", "憾地", "爆裂溅", "震地", "潮汐旋击"})
        EXPECT_EQ(names.count(named), 1u) << named;
    // A beast's own skill is one of the wheel's, so the wheel can give it back.
    const PlayerTable& t = PlayerTable::Instance();
    for (int rank = 0; rank < 6; ++rank)
        for (const MonsterData& m : t.PoolOf(rank)->Monsters)
            if (!m.skill.empty()) {
                // The skill is stored as a path, so the prefix is cut off before the name is
                // looked up: "Skill/潮汐旋击" becomes "潮汐旋击".
                EXPECT_EQ(names.count(m.skill.substr(std::string("Skill/").size())), 1u) << m.name;
            }

    const PropCardTable& cards = PropCardTable::Instance();
    EXPECT_FALSE(cards.NorCardPool.empty());
    EXPECT_FALSE(cards.RareCardPool.empty());
    EXPECT_FALSE(cards.BestCardPool.empty());
    for (const CardInfo& c : cards.NorCardPool) EXPECT_EQ(c.cardType, CardType::普通) << c.cardName;

    const OtherSetting& o = OtherSetting::Instance();
    EXPECT_GE(o.Stories.size(), 5u);
    EXPECT_GE(o.Tips.size(), 5u);
    EXPECT_FLOAT_EQ(o.CanSeeEnemy, 15);
    EXPECT_FLOAT_EQ(o.BigUpTime, 2.5f);
}

// The bosses are the first five enemies, at positions 0 to 4 in order of difficulty, so reordering
// the enemy table breaks this test as well as the lookups.
TEST_F(ContentTablesTest, BossesSuitTheirRecommendedLevels) {
    const int recommended[] = {15, 25, 35, 45, 55};
    for (int i = 0; i < 5; ++i) {
        const EnemyInfo boss = EnemyTable::Instance().GetEnemyInfo(i);
        EXPECT_EQ(boss.lv, recommended[i]) << boss.aiName;
        if (i > 0) {
            EXPECT_GT(boss.maxHp, EnemyTable::Instance().GetEnemyInfo(i - 1).maxHp);
        }
    }
}

// Emptying the pool marks the loaded table, so finding beasts again proves that the content was
// read anew. The table is fetched through Instance() after the unload, and the earlier reference
// is not used again.
TEST_F(ContentTablesTest, ReloadsAfterTheTablesWereUnloaded) {
    PlayerTable& first = PlayerTable::Instance();
    first.Y_Pool.Monsters.clear();
    Tables::UnloadAll();
    EXPECT_FALSE(PlayerTable::Instance().Y_Pool.Monsters.empty());
}

}  // namespace
