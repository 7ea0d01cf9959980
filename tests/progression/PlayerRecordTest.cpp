// The player record: defaults on a fresh install, write-through to the preference store, beast setup,
// evolution rules and level increments.
#include <glm/vec3.hpp>

#include "ProgressionFixture.h"
#include "core/PrefsTool.h"
#include "progression/PlayerTable.h"
#include "progression/PropData.h"

namespace {

using PlayerRecordTest = ProgressionTest;

// Each field reads the preference store and falls back to its own default when the key is absent.
// Several defaults are not zero, such as 80 for the threshold and 1 for skill damage, so a fresh
// record is not simply blank.
TEST_F(PlayerRecordTest, FreshInstallReadsTheDefaults) {
    PlayerTable& t = PlayerTable::Instance();
    EXPECT_EQ(t.lv, 1);
    EXPECT_FLOAT_EQ(t.exp, 0.0f);
    EXPECT_FLOAT_EQ(t.maxExp, 80.0f);
    EXPECT_FLOAT_EQ(t.hp, 0.0f);
    EXPECT_FLOAT_EQ(t.maxHp, 0.0f);
    EXPECT_FLOAT_EQ(t.runSpeed, 6.0f);
    EXPECT_FLOAT_EQ(t.skillDamage, 1.0f);
    EXPECT_FLOAT_EQ(t.cameraDis, 6.0f);
    EXPECT_FLOAT_EQ(t.cameraHight, 2.0f);
    EXPECT_FLOAT_EQ(t.cameraOffset, 2.0f);
    EXPECT_EQ(t.originalScale.Get(), glm::vec3(0.0f));
    EXPECT_EQ(PrefsTool::GetVec3("originalScale"), glm::vec3(0.0f));
    EXPECT_EQ(t.stateType, 0);
    EXPECT_EQ(t.coin, 0);
    EXPECT_EQ(t.classInfo(), "幼兽");
    EXPECT_FLOAT_EQ(PropData::addSpeed, 0.0f);
    EXPECT_FLOAT_EQ(PropData::reduceSkillCD, 0.0f);
    // A default written on reading would turn an absent key into a stored one.
    EXPECT_EQ(prefs.writes, 0) << "reading must not write defaults";
}

// An assignment writes its key and saves once. A compound += is one write, so the count goes from
// 1 to 2, and a vector is stored under three keys with the suffixes _x, _y and _z but still costs
// one save.
TEST_F(PlayerRecordTest, EveryWriteGoesToTheStoreUnderItsKeyAndIsSaved) {
    PlayerTable& t = PlayerTable::Instance();
    t.lv = 7;
    EXPECT_EQ(prefs.GetInt("lv", 0), 7);
    EXPECT_EQ(prefs.saves, 1);
    t.atkValue += 12.5f;
    EXPECT_FLOAT_EQ(prefs.GetFloat("atkValue", 0), 12.5f);
    EXPECT_EQ(prefs.saves, 2);
    t.originalScale = glm::vec3(1, 2, 3);
    EXPECT_FLOAT_EQ(prefs.GetFloat("originalScale_x", 0), 1.0f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("originalScale_y", 0), 2.0f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("originalScale_z", 0), 3.0f);
    EXPECT_EQ(prefs.saves, 3);
    PropData::reduceSkillCD = 0.3f;
    EXPECT_FLOAT_EQ(prefs.GetFloat("reduceSkillCD", 0), 0.3f);
    // Assigning one property to another copies the value, not the key.
    t.hp = 40.0f;
    t.maxHp = t.hp;
    EXPECT_FLOAT_EQ(prefs.GetFloat("maxHp", 0), 40.0f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("hp", 0), 40.0f);
    // Nothing is cached: a value changed behind the record's back is seen at the next read.
    prefs.SetInt("coin", 99);
    EXPECT_EQ(t.coin, 99);
}

TEST_F(PlayerRecordTest, ClassInfoNamesTheRankOrNothing) {
    PlayerTable& t = PlayerTable::Instance();
    const char* names[] = {"幼兽", "猛兽", "荒兽", "幻兽", "神兽", "真灵"};
    for (int rank = 0; rank < 6; ++rank) {
        t.stateType = rank;
        EXPECT_EQ(t.classInfo(), names[rank]);
    }
    // A rank on either side of 0 to 5 gives an empty string and does not throw, so the name can be
    // read whatever the store holds.
    t.stateType = 6;
    EXPECT_EQ(t.classInfo(), "");
    t.stateType = -1;
    EXPECT_EQ(t.classInfo(), "");
}

// From 10 to 59 these cases follow one rule: the rank must be below the tens digit of the level.
// At 25 that digit is 2, so ranks 0 and 1 may evolve and rank 2 may not, and a beast that skipped
// an evolution can still catch up. From 60 on only the round tens allow it, for whatever rank is
// tried here: 60 and 70 pass, 65 does not. A negative rank is refused.
TEST_F(PlayerRecordTest, IsCanBigFollowsTheLevelBandsAndTheRank) {
    struct Case {
        int lv;
        int rank;
        bool allowed;
    };
    const Case cases[] = {
        {9, 0, false},  {10, 0, true},  {10, 1, false}, {19, 0, true},   {25, 0, true},
        {25, 1, true},  {25, 2, false}, {30, 2, true},  {39, 3, false},  {40, 3, true},
        {49, 4, false}, {50, 4, true},  {59, 5, false}, {60, 5, true},   {60, 0, true},
        {65, 0, false}, {70, 5, true},  {100, 3, true}, {10, -1, false}, {0, 0, false},
    };
    PlayerTable& t = PlayerTable::Instance();
    for (const Case& c : cases) {
        t.stateType = c.rank;
        EXPECT_EQ(t.IsCanBig(c.lv), c.allowed) << "lv " << c.lv << " rank " << c.rank;
    }
}

// The arguments are the increments of maximum health, regeneration, attack and defence, then the
// new threshold. With the last one true, just the threshold is taken.
TEST_F(PlayerRecordTest, SetPropsWithIsSetExpOnlyReplacesTheThreshold) {
    PlayerTable& t = PlayerTable::Instance();
    t.maxHp = 200.0f;
    t.hp = 50.0f;
    t.SetProps(55, 6.25f, 5, 3, 100, true);
    EXPECT_FLOAT_EQ(t.maxExp, 100.0f);
    EXPECT_FLOAT_EQ(t.maxHp, 200.0f);
    EXPECT_FLOAT_EQ(t.hp, 50.0f);
    EXPECT_FLOAT_EQ(t.hpReceiveRate, 0.0f);
    EXPECT_FLOAT_EQ(t.atkValue, 0.0f);
    EXPECT_FLOAT_EQ(t.def, 0.0f);
}

// Healing goes to the new maximum and does not merely add the increment: health of 50 with a
// maximum of 200 becomes 255, not 105.
TEST_F(PlayerRecordTest, SetPropsAddsTheIncrementsAndHealsADamagedBeast) {
    PlayerTable& t = PlayerTable::Instance();
    t.maxHp = 200.0f;
    t.hp = 50.0f;
    t.atkValue = 10.0f;
    t.SetProps(55, 6.25f, 5, 3, 100, false);
    EXPECT_FLOAT_EQ(t.maxHp, 255.0f);
    EXPECT_FLOAT_EQ(t.hp, 255.0f);
    EXPECT_FLOAT_EQ(t.hpReceiveRate, 6.25f);
    EXPECT_FLOAT_EQ(t.atkValue, 15.0f);
    EXPECT_FLOAT_EQ(t.def, 3.0f);
    EXPECT_FLOAT_EQ(t.maxExp, 100.0f);
}

// A small pool built in code, so the numbers of the setup rules are plain to see.
MonsterData Beast(MonsterId id, float hp, float atk) {
    // Only id, health and attack vary between the test beasts. Regeneration 10 and defence 4 are
    // the same for all of them and reappear in the expected sums, and the name and skill stay
    // empty.
    MonsterData m;
    m.monsterId = id;
    m.hp = hp;
    m.hpReceiveRate = 10;
    m.atkValue = atk;
    m.def = 4;
    m.runSpeed = 8;
    m.originalScale = glm::vec3(1.5f);
    m.cameraHight = 3;
    m.cameraDis = 9;
    m.cameraOffset = 2.5f;
    m.skillCd = 12;
    return m;
}

// On a fresh store isHaveRole is unset, and that makes the setup overwrite instead of add. The
// record is filled with leftovers of an earlier life first, so health must end at 410 and not at
// 900 + 410.
TEST_F(PlayerRecordTest, TheFirstBeastStartsTheRecordFromScratch) {
    PlayerTable& t = PlayerTable::Instance();
    t.lv = 30;
    t.exp = 500;
    t.hp = 900;
    t.atkValue = 300;
    t.coin = 77;
    t.skillDamage = 1.5f;
    PropData::addSpeed = 2;
    t.stateType = 0;  // written by the start screen before the setup
    MonsterPool pool;
    pool.Monsters = {Beast(MonsterId::爪蛙, 400, 35), Beast(MonsterId::仙羊, 410, 34)};
    t.Y_Pool = pool;

    // The arguments are the rank and the position in its pool, so this takes the second beast. Its
    // numbers differ from those of the first, which would expose a wrong index.
    t.InitPlayerData(0, 1);

    EXPECT_EQ(t.lv, 1);
    EXPECT_FLOAT_EQ(t.exp, 0);
    EXPECT_FLOAT_EQ(t.maxExp, 80);
    EXPECT_EQ(t.monsterId, static_cast<int>(MonsterId::仙羊));
    EXPECT_FLOAT_EQ(t.hp, 410);
    EXPECT_FLOAT_EQ(t.maxHp, 410);
    EXPECT_FLOAT_EQ(t.atkValue, 34);
    EXPECT_FLOAT_EQ(t.def, 4);
    EXPECT_FLOAT_EQ(t.hpReceiveRate, 10);
    EXPECT_FLOAT_EQ(t.runSpeed, 8);
    EXPECT_EQ(t.originalScale.Get(), glm::vec3(1.5f));
    EXPECT_FLOAT_EQ(t.cameraHight, 3);
    EXPECT_FLOAT_EQ(t.cameraDis, 9);
    EXPECT_FLOAT_EQ(t.cameraOffset, 2.5f);
    EXPECT_FLOAT_EQ(t.skillCD, 12);
    // Kept through a new start.
    EXPECT_EQ(t.coin, 77);
    EXPECT_FLOAT_EQ(t.skillDamage, 1.5f);
    EXPECT_FLOAT_EQ(PropData::addSpeed, 2);
    EXPECT_EQ(t.stateType, 0);
}

// With isHaveRole at 1 the setup adds the new base to the record. The new maximum builds on the
// current health, 300 + 1000 = 1300, and not on the old maximum of 500, so a wounded beast would
// lose the difference for good. Levelling up just before evolving heals it and avoids that loss.
// Attack and defence simply add up, to 100 + 98 and 20 + 4, and the level stays.
TEST_F(PlayerRecordTest, EvolvingStacksTheNewBaseOnTheCurrentHealth) {
    PlayerTable& t = PlayerTable::Instance();
    t.isHaveRole = 1;
    t.lv = 11;
    t.hp = 300;
    t.maxHp = 500;
    t.atkValue = 100;
    t.def = 20;
    t.stateType = 1;
    MonsterPool pool;
    pool.Monsters = {Beast(MonsterId::猪刚鬣, 1000, 98)};
    t.M_Pool = pool;

    t.InitPlayerData(1, 0);

    EXPECT_FLOAT_EQ(t.maxHp, 1300);
    EXPECT_FLOAT_EQ(t.hp, 1300);
    EXPECT_FLOAT_EQ(t.atkValue, 198);
    EXPECT_FLOAT_EQ(t.def, 24);
    EXPECT_EQ(t.lv, 11);
    EXPECT_EQ(t.monsterName(), "");  // this hand-made beast has no name
    // This cooldown is looked up from the pool through the current rank and beast id, whereas
    // skillCD is the copy kept in the record.
    EXPECT_FLOAT_EQ(t.skillCd(), 12);
}

// The pool holds 白虎 twice, with health 1 and 3, and the lookup must return the later one. A beast
// absent from the pool and a rank outside 0 to 5 both give a null pointer, so callers have to
// check the result.
TEST_F(PlayerRecordTest, LookupsTakeTheLastMatchAndSkipUnknownRanks) {
    PlayerTable& t = PlayerTable::Instance();
    MonsterPool pool;
    pool.Monsters = {Beast(MonsterId::白虎, 1, 1), Beast(MonsterId::玄武, 2, 2),
                     Beast(MonsterId::白虎, 3, 3)};
    t.S_Pool = pool;
    ASSERT_NE(t.GetMonsterData(4, static_cast<int>(MonsterId::白虎)), nullptr);
    EXPECT_FLOAT_EQ(t.GetMonsterData(4, static_cast<int>(MonsterId::白虎))->hp, 3);
    EXPECT_EQ(t.GetMonsterData(4, static_cast<int>(MonsterId::九尾)), nullptr);
    EXPECT_EQ(t.GetMonsterData(6, 0), nullptr);
    EXPECT_EQ(t.GetMonsterData(-1, 0), nullptr);

    t.lv = 5;
    t.InitPlayerData(7, 0);  // no such rank: nothing happens
    EXPECT_EQ(t.lv, 5);
    // An unknown rank is ignored, but a bad position in a known pool throws: this pool has three
    // beasts, so 3 is one past the end.
    EXPECT_THROW(t.InitPlayerData(4, 3), std::out_of_range);
}

// Rank and beast id are set by hand, without InitPlayerData, because these getters search the
// shipped pools on each call and keep no copy. Both values must agree: once the rank alone
// changes, the id is sought in the wrong pool and the texts come back empty.
TEST_F(PlayerRecordTest, DerivedPropertiesComeFromTheCurrentBeast) {
    PlayerTable& t = PlayerTable::Instance();
    t.stateType = 4;
    t.monsterId = static_cast<int>(MonsterId::玄武);
    EXPECT_EQ(t.monsterName(), "玄武");
    EXPECT_EQ(t.modelTemplate(), "Beast/玄武");
    EXPECT_EQ(t.skill(), "Skill/潮汐旋击");
    EXPECT_FALSE(t.describe().empty());
    EXPECT_FALSE(t.headPortrait().empty());
    EXPECT_GT(t.skillCd(), 0);
    t.stateType = 0;  // 玄武 is not a young beast: nothing to show
    EXPECT_EQ(t.monsterName(), "");
    EXPECT_EQ(t.skill(), "");
}

}  // namespace
