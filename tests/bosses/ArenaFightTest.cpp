// The five arena fights, each played through the controls alone by a beast of the arena's level band:
// into the arena through its portal (the volcano through the boss challenge menu), the boss beaten,
// its body eaten (the defeat stored), back through the exit portal to the big world, whose portal to
// the arena is then gone; the fox, the last of them, ends the game with the win panel.
#include "ArenaFight.h"

namespace {

struct Arena {
    const char* name;
    int sceneId;
    bool throughMenu;  // in through the boss challenge menu, the other way a player goes there
    const char* defeatKey;
    BandBeast top;     // the band's last level, the strongest beast of every pool
    BandBeast bottom;  // the level its portal opens at, the common beast of every rank
};

constexpr std::array<int, 6> kStrongest{1, 4, 4, 4, 2, 3};
constexpr std::array<int, 6> kCommon{0, 0, 0, 0, 0, 0};
const Arena kArenas[] = {
    {"Desert", 0, false, "ScoIsDead", {19, kStrongest}, {10, kCommon}},
    {"Forest", 1, false, "ApeIsDead", {29, kStrongest}, {20, kCommon}},
    {"Volcano", 2, true, "DarIsDead", {39, kStrongest}, {30, kCommon}},
    {"Sea", 3, false, "KunIsDead", {49, kStrongest}, {40, kCommon}},
    {"Fox", 4, false, "FoxIsDead", {59, kStrongest}, {50, kCommon}},
};

class ArenaFights : public ArenaFight, public ::testing::WithParamInterface<Arena> {
  protected:
    void Enter(const Arena& a) {
        if (a.throughMenu)
            EnterThroughChallengeMenu(a.sceneId);
        else
            EnterThroughPortal(a.sceneId);
    }
};

TEST_P(ArenaFights, TheTopOfTheBandWinsEatsTheBossAndGoesBackThroughTheExitPortal) {
    const Arena a = GetParam();
    Boot(a.top);
    ASSERT_FALSE(HasFatalFailure());
    Enter(a);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(engine::Prefs().GetInt("InBossRoom", 0), 1);

    const FightResult fight = Fight(a.sceneId, 150);
    ASSERT_TRUE(fight.bossDown) << (fight.beastDied ? "the beast fell" : "the boss still stands") << " after "
                                << fight.seconds << " s";
    // Sensible play at the top of the band wins with health to spare.
    EXPECT_GT(fight.hpLeft, 0.3f * fight.maxHp);

    ASSERT_TRUE(EatBoss(a.sceneId)) << "the body could not be eaten";
    Run(3.5f);  // the defeat is stored a moment after the body is gone
    EXPECT_EQ(engine::Prefs().GetInt(a.defeatKey, 0), 1);
    if (a.sceneId == 4) {
        ASSERT_TRUE(GameManager::Instance->WinPanel->activeSelf());
        Tap(*GameManager::Instance->ResumeBtn);
        Run(0.5f);
        EXPECT_FALSE(GameManager::Instance->WinPanel->activeSelf());
        EXPECT_EQ(engine::Prefs().GetInt("GameOver", 0), 2);
    } else {
        EXPECT_FALSE(GameManager::Instance->WinPanel->activeSelf());
    }

    LeaveThroughExit(a.sceneId);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(engine::Prefs().GetInt("InBossRoom", 1), 0);
    EXPECT_TRUE(SceneCtrl::Instance->BigScene->activeSelf());
    EXPECT_FALSE(SceneCtrl::Instance->Arena(a.sceneId)->activeSelf());
    // The defeated boss's portal in the world is gone (the way back names the arena by the portal last
    // taken, so only when it was taken).
    if (!a.throughMenu) {
        EXPECT_FALSE(SceneCtrl::Instance->Door(a.sceneId)->activeSelf());
    }
}

// Hard but winnable; long fights, so run on demand (README: the bottom-of-band boss fights).
TEST_P(ArenaFights, DISABLED_TheBottomOfTheBandCanWin) {
    const Arena a = GetParam();
    Boot(a.bottom);
    ASSERT_FALSE(HasFatalFailure());
    Enter(a);
    ASSERT_FALSE(HasFatalFailure());
    const FightResult fight = Fight(a.sceneId, 240);
    EXPECT_TRUE(fight.bossDown) << (fight.beastDied ? "the beast fell" : "the boss still stands") << " after "
                                << fight.seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Arenas, ArenaFights, ::testing::ValuesIn(kArenas),
                         [](const ::testing::TestParamInfo<Arena>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
