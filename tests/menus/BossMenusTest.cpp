// The boss list and the boss offer in the world: unlocking by level, the defeated mark, the
// confirmation and its single enter action, the offer after the challenge levels, and "EnterBossScene"
// with the right arena.
#include <vector>

#include "MenuWorld.h"
#include "core/Messenger.h"
#include "menus/BossFightPanel.h"
#include "menus/ChallengePanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {
// Adds to the menu world a record of every "EnterBossScene" message, so a test can check both
// which arena was requested and that it was requested once. The helpers find the panels by their
// scene path.
class BossMenus : public MenuWorld {
  protected:
    void EnterWorld(int lv) {
        MenuWorld::EnterWorld(lv);
        Messenger::AddListener<int>("EnterBossScene", [this](int i) { entered.push_back(i); });
    }
    ChallengePanel& List() { return *Path("Canvas/ChallengePanel")->GetComponent<ChallengePanel>(); }
    BossFightPanel& Offer() { return *Path("Canvas/BossFightPanel")->GetComponent<BossFightPanel>(); }
    void OpenList() {
        Click("Canvas/MenuButtons/ChallengeBtn");
        engine().Step(2);
    }
    // Relies on the child order of a list entry: child 1 is the lock cover, active while the boss
    // is locked. Reordering the children in the scene breaks this helper and Marked.
    bool Locked(int i) { return List().BossItems[i]->transform().GetChild(1)->gameObject().activeSelf(); }
    bool Marked(int i) {
        // The defeated mark is the second child of the entry's first child.
        return List().BossItems[i]->transform().GetChild(0)->GetChild(1)->gameObject().activeSelf();
    }
    std::vector<int> entered;
};

TEST_F(BossMenus, TheListUnlocksByLevelAndMarksDefeatedBosses) {
    struct Case {
        int lv;
        int unlocked;
    } cases[] = {{9, 0}, {10, 1}, {39, 3}, {50, 5}};  // rising: a refresh never locks an entry again
    EnterWorld(1);
    for (const Case& c : cases) {
        // The level is written straight into the table without a level event, so the list has to
        // read it again when it opens.
        PlayerTable::Instance().lv = c.lv;
        // Boss 0 counts as defeated from the third case on, which leaves the first two cases to
        // test locking alone.
        if (c.lv >= 20) engine::Prefs().SetInt("ScoIsDead", 1);
        OpenList();
        EXPECT_TRUE(PlayerCtrl::isGod);
        // Entries unlock in index order: at level 39 three are open, so 0 to 2 are unlocked and 3
        // and 4 stay locked.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Locked(i), i >= c.unlocked) << "level " << c.lv << " boss " << i;
        if (c.lv >= 20) {
            EXPECT_TRUE(Marked(0));
            // A defeated boss keeps its mark but its button no longer reacts, while the next boss
            // stays available.
            EXPECT_FALSE(List().ScoBtn->interactable);
            EXPECT_FALSE(Marked(1));
            EXPECT_TRUE(List().ApeBtn->interactable);
        }
        Click("Canvas/ChallengePanel/Frame/ListCloseBtn");
        EXPECT_FALSE(Shown("Canvas/ChallengePanel"));
        EXPECT_FALSE(PlayerCtrl::isGod);
    }
}

TEST_F(BossMenus, TheConfirmationHoldsOneEnterActionForTheLastBossOpened) {
    EnterWorld(35);
    OpenList();
    Click("Canvas/ChallengePanel/Frame/Boss0/Card");
    ASSERT_TRUE(Shown("Canvas/ChallengePanel/BossPanel"));
    EXPECT_EQ(List().tip1->text(), "推荐等级: 15");
    EXPECT_EQ(List().tip2->text(), "是否进入黄金沙漠,挑战魔鏖巨蝎?");
    EXPECT_EQ(List().BossImg->sprite, List().BossIcons[0]);
    Click("Canvas/ChallengePanel/BossPanel/Frame/ReturnBtn");
    EXPECT_FALSE(Shown("Canvas/ChallengePanel/BossPanel"));
    // Boss 0 was opened and left before, so its enter action must be gone; otherwise the single
    // click below would record 0 as well as 2.
    Click("Canvas/ChallengePanel/Frame/Boss2/Card");
    EXPECT_EQ(List().tip1->text(), "推荐等级: 35");
    Click("Canvas/ChallengePanel/BossPanel/Frame/EnterBtn");
    EXPECT_EQ(entered, std::vector<int>{2});
    EXPECT_FALSE(Shown("Canvas/ChallengePanel"));
    EXPECT_FALSE(List().HasEnterAction());
    EXPECT_FALSE(PlayerCtrl::isGod);
    const std::string log = Analytics();
    EXPECT_NE(log.find("firstBossChallengeGuidance"), std::string::npos);
    // The ordinal in the event name is the index plus one, so index 2 logs "third". The missing
    // "first" event shows that boss 0 was opened but never entered.
    EXPECT_NE(log.find("thirdClickBossChallenge"), std::string::npos);
    EXPECT_EQ(log.find("firstClickBossChallenge"), std::string::npos);
}

TEST_F(BossMenus, AnIndexOutsideTheBossesShowsThePanelWithoutAnAction) {
    EnterWorld(55);
    // Valid indices are 0 to 4. With 7 the list still opens, but neither the confirmation nor an
    // action may appear.
    List().ShowBossChallengePanel(7);
    EXPECT_TRUE(Shown("Canvas/ChallengePanel"));
    EXPECT_FALSE(Shown("Canvas/ChallengePanel/BossPanel"));
    EXPECT_FALSE(List().HasEnterAction());
    // The fox is entered without click analytics.
    engine().Step(2);
    Click("Canvas/ChallengePanel/Frame/Boss4/Card");
    Click("Canvas/ChallengePanel/BossPanel/Frame/EnterBtn");
    EXPECT_EQ(entered, std::vector<int>{4});
    // The search leaves out the ordinal, so it would find the click event of any boss.
    EXPECT_EQ(Analytics().find("ClickBossChallenge"), std::string::npos);
}

TEST_F(BossMenus, TheOfferComesSixSecondsAfterAChallengeLevelAndComesBackAfterLater) {
    EnterWorld(20);
    EXPECT_FALSE(Shown("Canvas/BossFightPanel"));
    SceneCtrl::Instance->LvEvent(21);
    // The waits bracket the delay: nothing at 5.5 s, and the offer is there at 6.5 s.
    Run(5.5f);
    EXPECT_FALSE(Shown("Canvas/BossFightPanel"));
    Run(1.0f);
    ASSERT_TRUE(Shown("Canvas/BossFightPanel"));
    // Level 21 offers the boss with index 1.
    EXPECT_EQ(Offer().BossImg->sprite, Offer().BossIcons[1]);
    // Later: it shrinks away and leaves the glow on the challenge button.
    Click("Canvas/BossFightPanel/Node/ReturnBtn");
    Run(0.6f);
    // The panel is hidden by its scale, so the next showing has to set the scale back to 1 or the
    // offer would be invisible.
    EXPECT_FLOAT_EQ(Offer().transform().localScale().x, 0.0f);
    EXPECT_TRUE(Shown("Canvas/MenuButtons/ChallengeBtn/BtnEffect"));
    EXPECT_NE(Analytics().find("firstClickLater"), std::string::npos);
    Click("Canvas/MenuButtons/ChallengeBtn");
    // Opening the list takes the glow away, as the player has now followed the hint.
    EXPECT_FALSE(Shown("Canvas/MenuButtons/ChallengeBtn/BtnEffect"));
    Click("Canvas/ChallengePanel/Frame/ListCloseBtn");
    // The next offer is seen at full size, and entering it sends its arena.
    Offer().ShowBossChallengePanel(1);
    EXPECT_FLOAT_EQ(Offer().transform().localScale().x, 1.0f);
    Run(1.2f);
    Click("Canvas/BossFightPanel/Node/EnterBtn");
    // The first offer was put off with Later, so only the second showing may send an arena.
    EXPECT_EQ(entered, std::vector<int>{1});
    EXPECT_FALSE(Shown("Canvas/BossFightPanel"));
    EXPECT_FALSE(Offer().HasEnterAction());
    EXPECT_NE(Analytics().find("secondClickBossChallenge"), std::string::npos);
}

}  // namespace
