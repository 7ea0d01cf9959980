// The level table through PlayerTable::LvUp: increments, thresholds, analytics and the world's level
// events.
#include <memory>
#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "flow/SceneCtrl.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "progression/LevelTable.h"
#include "progression/PlayerTable.h"

namespace {

using LevelUpTest = ProgressionTest;

// Serves both as a snapshot of the record and as a row of expected increments. It is filled by
// position, so Read and the case rows must keep this field order.
struct Stats {
    float maxHp, hp, regen, atk, def, maxExp;
};

Stats Read(PlayerTable& t) { return {t.maxHp, t.hp, t.hpReceiveRate, t.atkValue, t.def, t.maxExp}; }

// Each case applies one level to the same known base. For level 2, maximum health goes from 1000
// to 1055, current health from 10 to 1055, regeneration from 1 to 7.25 and attack from 2 to 7,
// while the threshold simply becomes 100.
TEST_F(LevelUpTest, EachLevelAddsItsRowAndHeals) {
    struct Case {
        int lv;
        Stats add;  // maxHp, (hp unused), regen, atk, def, maxExp
        // An empty string means that the level must report nothing.
        const char* event;
    };
    // The cases cluster around the edges of the bands, where the increments change. Health per
    // level steps from 55 to 120 at 11, but the last step, from 600 to 900, already comes at 50.
    // Regeneration has its own jumps, such as 12.5 at level 9 and 27.5 at level 10.
    const Case cases[] = {
        {2, {55, 0, 6.25f, 5, 3, 100}, "level2"},
        {5, {55, 0, 10, 5, 3, 178}, "level5"},
        {9, {55, 0, 12.5f, 5, 3, 320}, ""},
        {10, {55, 0, 27.5f, 5, 3, 550}, "level10"},
        {11, {120, 0, 32.5f, 12, 6, 640}, ""},
        {19, {120, 0, 31.25f, 15, 6, 1440}, ""},
        {20, {120, 0, 52.5f, 15, 6, 1700}, "level20"},
        {21, {200, 0, 60, 25, 15, 1860}, ""},
        {30, {200, 0, 127.5f, 25, 15, 3494}, "level30"},
        {31, {350, 0, 133.5f, 55, 35, 3726}, ""},
        {40, {350, 0, 301.25f, 55, 35, 6440}, "level40"},
        {45, {600, 0, 302.5f, 130, 60, 8880}, "level45"},
        {49, {600, 0, 333.5f, 130, 60, 11520}, ""},
        {50, {900, 0, 366.25f, 250, 95, 12550}, "level50"},
        {59, {900, 0, 390.5f, 250, 95, 21520}, ""},
    };
    PlayerTable& t = PlayerTable::Instance();
    for (const Case& c : cases) {
        // The base is written again for each case because LvUp adds to whatever the record holds,
        // and the increments would otherwise pile up.
        t.maxHp = 1000;
        t.hp = 10;  // a damaged beast
        t.hpReceiveRate = 1;
        t.atkValue = 2;
        t.def = 3;
        // Forgets the calls of the previous case, so that Events() holds only what this level
        // reports.
        host.ClearCalls();
        t.LvUp(c.lv, false);
        const Stats s = Read(t);
        SCOPED_TRACE("level " + std::to_string(c.lv));
        EXPECT_FLOAT_EQ(s.maxHp, 1000 + c.add.maxHp);
        EXPECT_FLOAT_EQ(s.hp, s.maxHp);
        EXPECT_FLOAT_EQ(s.regen, 1 + c.add.regen);
        EXPECT_FLOAT_EQ(s.atk, 2 + c.add.atk);
        EXPECT_FLOAT_EQ(s.def, 3 + c.add.def);
        // The threshold replaces the old one and is not added to it, unlike the other stats.
        EXPECT_FLOAT_EQ(s.maxExp, c.add.maxExp);
        const std::vector<std::string> expected =
            *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
        EXPECT_EQ(Events(), expected);
    }
}

// With every stat still at zero the record ends up equal to the row itself, and the default
// threshold of 80 gives way to 100.
TEST_F(LevelUpTest, LevelTwoOnAFreshRecord) {
    PlayerTable& t = PlayerTable::Instance();
    t.LvUp(2, false);
    EXPECT_FLOAT_EQ(t.maxHp, 55);
    EXPECT_FLOAT_EQ(t.hp, 55);
    EXPECT_FLOAT_EQ(t.hpReceiveRate, 6.25f);
    EXPECT_FLOAT_EQ(t.atkValue, 5);
    EXPECT_FLOAT_EQ(t.def, 3);
    EXPECT_FLOAT_EQ(t.maxExp, 100);
    EXPECT_EQ(Events(), std::vector<std::string>{"level2"});
}

// The flag turns off the stat increments and the healing, but not the analytics. Level 12 reports
// nothing and level 15 does, so the list at the end holds one entry although LvUp ran twice.
TEST_F(LevelUpTest, IsSetExpOnlyLearnsTheNextThresholdButStillReports) {
    PlayerTable& t = PlayerTable::Instance();
    t.maxHp = 500;
    t.hp = 100;
    t.LvUp(12, true);
    EXPECT_FLOAT_EQ(t.maxExp, 640);
    EXPECT_FLOAT_EQ(t.maxHp, 500);
    EXPECT_FLOAT_EQ(t.hp, 100);
    EXPECT_FLOAT_EQ(t.atkValue, 0);
    t.LvUp(15, true);
    EXPECT_EQ(Events(), std::vector<std::string>{"level15"});
}

// These levels have no row, so LvUp must leave even the threshold and the current health alone.
// The values are set once, before the loop, because no pass may change them.
TEST_F(LevelUpTest, LevelSixtyAndLevelsBelowTwoChangeNothing) {
    PlayerTable& t = PlayerTable::Instance();
    t.maxExp = 21520;
    t.maxHp = 9000;
    t.hp = 4000;
    for (int lv : {60, 1, 0, -3}) {
        t.LvUp(lv, false);
        EXPECT_FLOAT_EQ(t.maxExp, 21520) << lv;
        EXPECT_FLOAT_EQ(t.maxHp, 9000) << lv;
        EXPECT_FLOAT_EQ(t.hp, 4000) << lv;
    }
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(LevelTable::Row(60).has_value());
}

TEST_F(LevelUpTest, BeyondSixtyEveryLevelFreesTheBossesAndAddsTheSameRow) {
    PlayerTable& t = PlayerTable::Instance();
    const char* keys[] = {"ScoIsDead", "ApeIsDead", "DarIsDead", "KunIsDead", "FoxIsDead"};
    for (int lv : {61, 75}) {
        // The flags are raised again before each level, so the second pass proves that level 75
        // clears them too and does not just inherit the work of level 61.
        for (const char* k : keys) prefs.SetInt(k, 1);
        t.maxHp = 60000;
        t.hpReceiveRate = 6000;
        t.atkValue = 7000;
        t.def = 2500;
        t.LvUp(lv, false);
        // The default of -1 tells a key that was written as 0 from one that is absent.
        for (const char* k : keys) EXPECT_EQ(prefs.GetInt(k, -1), 0) << k << " at " << lv;
        EXPECT_FLOAT_EQ(t.maxHp, 60600);
        EXPECT_FLOAT_EQ(t.hp, 60600);
        EXPECT_FLOAT_EQ(t.hpReceiveRate, 6350);
        EXPECT_FLOAT_EQ(t.atkValue, 7130);
        EXPECT_FLOAT_EQ(t.def, 2560);
        // The threshold is fixed here as well, so both levels end at 11000, below the 21520 needed
        // at 59.
        EXPECT_FLOAT_EQ(t.maxExp, 11000);
    }
    EXPECT_TRUE(Events().empty());
}

// Level events of the world scene controller, reached through LvUp.
class LevelEventsTest : public ProgressionTest {
  protected:
    // The base fixture comes first, then the engine, because the scene controller lives on an
    // engine object. The listeners note each message by name in the order it arrives; the name is
    // captured by value since it changes with the loop.
    void SetUp() override {
        ProgressionTest::SetUp();
        engine_ = std::make_unique<engine::Engine>();
        engine::GameObject::Create("SceneCtrl")->AddComponent<SceneCtrl>();
        for (const char* name : {"BossComingEvent", "EggComingEvent", "BossChallenge"})
            Messenger::AddListener<>(name, [this, name] { heard.push_back(name); });
    }
    // The engine goes down before the base fixture, in reverse order of setup, and takes the scene
    // controller with it.
    void TearDown() override {
        engine_.reset();
        ProgressionTest::TearDown();
    }
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> heard;
};

// Destroying the engine must also clear the static pointer, because LvUp works outside the world
// too. Level 14 is used since it does raise an event while the controller lives.
TEST_F(LevelEventsTest, SceneCtrlIsTheInstanceWhileItsObjectLives) {
    EXPECT_NE(SceneCtrl::Instance, nullptr);
    engine_.reset();
    EXPECT_EQ(SceneCtrl::Instance, nullptr);
    PlayerTable::Instance().LvUp(14, false);  // outside the world: no events, no crash
    EXPECT_TRUE(heard.empty());
}

// The cases mark the limits of the pattern. The dragon comes at 6 and at levels ending in 4 from
// 14 to 94, but not at 4 or 104; the egg comes at levels ending in 6 from 16. BossChallenge is
// heard at 11 and 51 but no longer at 61. Passing true shows that these events do not depend on
// stats being added.
TEST_F(LevelEventsTest, DragonAndEggComeAtTheirLevels) {
    struct Case {
        int lv;
        std::vector<std::string> heard;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {6, {"BossComingEvent"}, {"firstGragonAttack"}},
        {14, {"BossComingEvent"}, {"firstGragonAttack"}},
        {15, {}, {"level15"}},
        {16, {"EggComingEvent"}, {"eggEventTrigger"}},
        {24, {"BossComingEvent"}, {"firstGragonAttack"}},
        {94, {"BossComingEvent"}, {"firstGragonAttack"}},
        {96, {"EggComingEvent"}, {"eggEventTrigger"}},
        {104, {}, {}},
        {4, {}, {}},
        {11, {"BossChallenge"}, {}},
        {51, {"BossChallenge"}, {}},
        {61, {}, {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        host.ClearCalls();
        PlayerTable::Instance().LvUp(c.lv, true);
        EXPECT_EQ(heard, c.heard) << "level " << c.lv;
        EXPECT_EQ(Events(), c.events) << "level " << c.lv;
    }
}

// All three levels would raise a dragon or an egg in the open world. Inside an arena both the
// message and its analytics event must stay away.
TEST_F(LevelEventsTest, NoFlyOversInsideAnArena) {
    prefs.SetInt("InBossRoom", 1);
    for (int lv : {6, 16, 24}) PlayerTable::Instance().LvUp(lv, false);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Events().empty());
}

// Analytics go through the bridge and the world's messages do not. With the bridge gone, level 14
// must still announce the dragon and only skip the report.
TEST_F(LevelEventsTest, WithoutABridgeTheEventsStillHappen) {
    bridge.reset();
    ASSERT_EQ(ADManager::_instance, nullptr);
    PlayerTable::Instance().LvUp(14, false);
    EXPECT_EQ(heard, std::vector<std::string>{"BossComingEvent"});
}

}  // namespace
