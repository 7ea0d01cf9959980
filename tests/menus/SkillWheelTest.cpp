// The skill wheel: the ring's layout and turning on its own, then the skill panel in the world:
// its entries from the skill table, unlocking by counted videos, equipping, and the 玄武's own skill.
#include <cmath>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "core/Messenger.h"
#include "host/ADManager.h"
#include "menus/CircleList.h"
#include "menus/CircleListTest.h"
#include "menus/Popup.h"
#include "menus/SkillItem.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/SkillTable.h"

namespace {
constexpr float kPi = 3.1415927f;

// Lays out a CircleList in a bare engine, without a world or skill table, so angles can be set
// directly and positions read back.
class Ring : public ::testing::Test {
  protected:
    void SetUp() override { eng = std::make_unique<engine::Engine>(); }
    CircleList& Make(int entries) {
        engine::GameObject* go = engine::GameObject::Create("Ring");
        go->AddComponent<engine::RectTransform>();
        ring = go->AddComponent<CircleList>();
        // Off by default here, so stepping the engine does not change an angle a test has set.
        ring->IsAutoMove = false;
        for (int i = 0; i < entries; ++i) ring->AddItem(Entry(i));
        return *ring;
    }
    // Each entry carries a SkillItem with a description object, because the layout switches that
    // description on and off.
    engine::RectTransform* Entry(int i) {
        engine::GameObject* e = engine::GameObject::Create("Entry" + std::to_string(i));
        auto* rect = e->AddComponent<engine::RectTransform>();
        auto* item = e->AddComponent<SkillItem>();
        item->skillDesc = engine::GameObject::Create("Desc", &e->transform())->AddComponent<engine::Text>();
        return rect;
    }
    // This and the helpers below index mItemTransformList, where an entry keeps its place;
    // mAssistmItemTransformList is the one ordered by scale.
    glm::vec2 At(int i) { return ring->mItemTransformList[i]->anchoredPosition(); }
    float Scale(int i) { return ring->mItemTransformList[i]->transform().localScale().x; }
    bool Visible(int i) { return ring->mItemTransformList[i]->gameObject()->activeSelf(); }
    bool Described(int i) {
        return ring->mItemTransformList[i]->GetComponent<SkillItem>()->skillDesc->gameObject()->activeSelf();
    }
    std::unique_ptr<engine::Engine> eng;
    CircleList* ring = nullptr;
};

// A lone entry gets the whole circle as its step, 2π / 1. Angle 0 is the back of the ring, at the
// top and smallest, and π is the front, at the bottom and full size.
TEST_F(Ring, OneEntryFollowsOnlyTheAngleAndTheLastRemovedLeavesNothing) {
    Make(1);
    EXPECT_FLOAT_EQ(ring->mDeltaAngle, 2 * kPi);
    struct Case {
        float angle;
        glm::vec2 at;
        float scale;
    } cases[] = {{0, {0, 500}, 0.2f}, {kPi, {0, -500}, 1.0f}};
    for (const Case& c : cases) {
        ring->mRotateAngle = c.angle;
        ring->SetPosiztionByDistance();
        EXPECT_NEAR(At(0).x, c.at.x, 1e-3f);
        EXPECT_NEAR(At(0).y, c.at.y, 1e-3f);
        EXPECT_NEAR(Scale(0), c.scale, 1e-5f);
    }
    // Removal must clear the entry from both lists, or the next layout would still reach it
    // through the other one.
    ring->RemoveItem(ring->mItemTransformList[0].get());
    EXPECT_TRUE(ring->mItemTransformList.empty());
    EXPECT_TRUE(ring->mAssistmItemTransformList.empty());
    ring->SetPosiztionByDistance();  // nothing to lay out
    eng->Step(1);
}

TEST_F(Ring, OnlyEntriesNearTheFrontShowAndOnlyTheMiddleOnesDescribe) {
    Make(1);
    // With the defaults an entry shows while its warped angle is within 0.1875π of the front.
    for (float d : {0.18f, 0.19f}) {
        // The θ (behind the front, θ > π) whose warped angle lies d·π from the front.
        float lo = kPi, hi = 2 * kPi;
        // Bisection on [π, 2π], which relies on Warp rising there. lo stays on the side whose
        // warped angle is still short of the target, and 60 halvings exhaust float precision.
        for (int i = 0; i < 60; ++i) {
            const float mid = 0.5f * (lo + hi);
            (ring->Warp(mid) - kPi < d * kPi ? lo : hi) = mid;
        }
        // 0.18 lies just inside the 0.1875 limit and must show; 0.19 lies just outside and must
        // not.
        ring->mRotateAngle = lo;
        ring->SetPosiztionByDistance();
        EXPECT_EQ(Visible(0), d < 0.1875f) << d;
    }
    // The description shows strictly inside (-150, 150).
    ring->RadiusX = 150;
    ring->AdjustArg = 1;
    // With RadiusX at 150 the sides of the ring lie at the limit itself, so these angles test the
    // edge and a point just past it.
    for (float angle : {kPi / 2, kPi / 2 + 0.01f, 3 * kPi / 2}) {
        ring->mRotateAngle = angle;
        ring->SetPosiztionByDistance();
        // The expectation comes from the x actually laid out, not from the angle, so rounding at
        // the edge cannot make the two disagree.
        EXPECT_EQ(Described(0), std::abs(At(0).x) < 150.0f) << angle << " x " << At(0).x;
    }
}

TEST_F(Ring, TurnsByItselfWrapsAndFollowsADrag) {
    Make(4);
    EXPECT_FLOAT_EQ(ring->mDeltaAngle, kPi / 2);
    // Wrap brings an angle back into one turn: -0.5 becomes about 5.78 and 7.0 about 0.72.
    EXPECT_NEAR(CircleList::Wrap(-0.5f), 2 * kPi - 0.5f, 1e-5f);
    EXPECT_NEAR(CircleList::Wrap(7.0f), 7.0f - 2 * kPi, 1e-5f);
    ring->IsAutoMove = true;
    // One second in 60 frames turns the ring by -0.3 rad, which is stored wrapped, at about 5.98.
    eng->Step(60, 1.0f / 60);
    EXPECT_NEAR(ring->mRotateAngle, CircleList::Wrap(-0.3f), 1e-3f);
    // Held: no turning.
    engine::PointerEventData e;
    ring->OnPointerDown(e);
    const float held = ring->mRotateAngle;
    // Half a second would turn a free ring by another 0.15 rad.
    eng->Step(30, 1.0f / 60);
    EXPECT_FLOAT_EQ(ring->mRotateAngle, held);
    ring->OnPointerUp(e);
    // A drag on the vertical centre line uses v = (0, -p.y).
    EXPECT_NEAR(ring->DragStep({0, 100}, {0, 10}), -10 * 0.3f * 0.005f, 1e-7f);
    // Dragging right by 10 gives -0.015 at x = 100 and at x = -100 alike, so the side where the
    // pointer is does not reverse the turn.
    EXPECT_NEAR(ring->DragStep({100, 0}, {10, 0}), -10 * 0.3f * 0.005f, 1e-7f);
    EXPECT_NEAR(ring->DragStep({-100, 0}, {10, 0}), -10 * 0.3f * 0.005f, 1e-7f);
    // Larger entries are drawn later.
    ring->mRotateAngle = 0.3f;
    ring->SetPosiztionByDistance();
    // Only neighbours are compared, and equal scales are accepted.
    for (std::size_t i = 1; i < ring->mAssistmItemTransformList.size(); ++i)
        EXPECT_LE(ring->mAssistmItemTransformList[i - 1]->transform().localScale().x,
                  ring->mAssistmItemTransformList[i]->transform().localScale().x);
}

// Runs the panel inside the loaded world, pressing the real buttons and reading the stored
// preferences.
class SkillWheel : public MenuWorld {
  protected:
    // Looked up on every call, since a restart builds a new panel and a kept reference would point
    // into the old world.
    CircleListTest& Panel() { return *Path("Canvas/SkillselectPanel")->GetComponent<CircleListTest>(); }
    SkillItem& Entry(const std::string& name) {
        for (const auto& item : Panel().TmpRectList)
            if (item && item->name == name) return *item;
        // ADD_FAILURE records the failure but does not leave the function, so some entry still has
        // to be returned.
        ADD_FAILURE() << "no entry " << name;
        return *Panel().TmpRectList.front();
    }
    void Open() {
        Click("Canvas/MenuButtons/SkillSelectBtn");
        engine().Step(2);
    }
    // Stops the ring with `item` at the front, where its buttons can be pressed.
    void Front(SkillItem& item) {
        CircleList& ring = *Panel().CircleListInstance;
        ring.IsAutoMove = false;
        const auto& list = ring.mItemTransformList;
        // Entry i stands at mRotateAngle + i * mDeltaAngle, so the ring is turned until that sum
        // is π, the front. With 4 entries and i = 3, π - 3π/2 wraps to 3π/2, and adding 3π/2 gives
        // 3π, the same place as π.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == item.GetComponent<engine::RectTransform>())
                ring.mRotateAngle = CircleList::Wrap(kPi - ring.mDeltaAngle * float(i));
        // Lays out at once, so the buttons can be pressed without stepping a frame.
        ring.SetPosiztionByDistance();
    }
};

// Follows one skill from locked to unlocked to equipped, then restarts to see that the stored
// state alone brings it back.
TEST_F(SkillWheel, EntriesComeFromTheTableAndUnlockByCountedVideos) {
    EnterWorld(12);
    // Built at the world's start, then the panel hides itself.
    EXPECT_FALSE(Shown("Canvas/SkillselectPanel"));
    const auto& skills = SkillTable::Instance().skillInfos;
    ASSERT_EQ(Panel().TmpRectList.size(), skills.size());
    const SkillInfo& first = skills[0];
    SkillItem& item = Entry(first.skillName);
    EXPECT_EQ(item.SkillInstance, first.skillTemplate);
    EXPECT_FLOAT_EQ(item.SkillCD, first.skillCd);
    Open();
    Front(item);
    EXPECT_TRUE(PlayerCtrl::isGod);
    EXPECT_TRUE(item.AdUnLockBtn->gameObject()->activeSelf());
    EXPECT_EQ(item.AdDescText->text(), "观看解锁视频(0/" + std::to_string(first.Count) + ")");
    // Without the ads build a press counts one video at once, no popup.
    ADManager::isNotTapTap = false;
    // Progress is kept under the skill's name plus "_skill", and press number Count is the one
    // that unlocks.
    for (int n = 1; n <= first.Count; ++n) {
        item.AdUnLockBtn->Press();
        EXPECT_EQ(engine::Prefs().GetInt(first.skillName + "_skill", 0), n);
    }
    // The unlock is a separate entry from the counter: the skill's name stored under itself.
    EXPECT_EQ(engine::Prefs().GetString(first.skillName, ""), first.skillName);
    EXPECT_FALSE(item.AdUnLockBtn->gameObject()->activeSelf());
    EXPECT_EQ(item.EquipBtnText->text(), "装备");
    EXPECT_TRUE(item.EquipBtn->interactable);

    // Equipping tells the beast, sets the cool-down and closes the panel.
    std::vector<std::string> changed;
    Messenger::AddListener<std::string>("ChangeSkill", [&](std::string t) { changed.push_back(t); });
    item.EquipBtn->Press();
    EXPECT_EQ(engine::Prefs().GetString("CurrentSkillName", ""), first.skillName);
    // The preference holds the skill's name, while the message carries its template.
    EXPECT_EQ(changed, std::vector<std::string>{first.skillTemplate});
    EXPECT_FLOAT_EQ(PlayerTable::Instance().skillCD, first.skillCd);
    EXPECT_EQ(item.EquipBtnText->text(), "已装备");
    // Gives the panel time to close before its state is checked.
    Run(1.0f);
    EXPECT_FALSE(Shown("Canvas/SkillselectPanel"));
    EXPECT_FALSE(PlayerCtrl::isGod);

    // All of it holds in the next run.
    Quit();
    Launch();
    app->console().echo = false;
    Run(2.5f);
    Console("load 2");
    Run(1.0f);
    Open();
    // Fetched again because item belonged to the world that Quit ended.
    SkillItem& again = Entry(first.skillName);
    EXPECT_FALSE(again.AdUnLockBtn->gameObject()->activeSelf());
    EXPECT_EQ(again.EquipBtnText->text(), "已装备");
    // The skill in use cannot be equipped a second time.
    EXPECT_FALSE(again.EquipBtn->interactable);
}

// Both entries share one popup. The skill asked for last owns it, and a confirm arriving for the
// earlier one must count nothing.
TEST_F(SkillWheel, WithAdsTheVideoIsAskedForFirstAndOnlyTheLastAskedSkillCounts) {
    EnterWorld(12);
    ADManager::isNotTapTap = true;
    Open();
    const auto& skills = SkillTable::Instance().skillInfos;
    SkillItem& a = Entry(skills[0].skillName);
    SkillItem& b = Entry(skills[1].skillName);
    Front(a);
    a.AdUnLockBtn->Press();
    Popup* popup = GameManager::Instance->_Popup.get();
    EXPECT_EQ(popup->titleText(), "技能选择");
    EXPECT_EQ(popup->tipsText(), "是否观看视频来解锁技能?");
    EXPECT_TRUE(popup->VideoIcon->activeSelf());
    Front(b);
    b.AdUnLockBtn->Press();  // the popup now belongs to b
    a.UnlockSkillRecall();   // a stale confirm of a's popup
    // Checked before the real confirm, so a count here could only come from the stale call.
    EXPECT_EQ(engine::Prefs().GetInt(skills[0].skillName + "_skill", 0), 0);
    popup->Confirm();
    EXPECT_EQ(engine::Prefs().GetInt(skills[1].skillName + "_skill", 0), 1);
    EXPECT_EQ(b.AdDescText->text(), "观看解锁视频(1/" + std::to_string(skills[1].Count) + ")");
}

TEST_F(SkillWheel, TheTideSpinBelongsToTheXuanwu) {
    for (int beast : {0, CircleListTest::kXuanwu}) {
        EnterWorld(12);
        // Set after the world has built its entries, so opening the panel has to refresh the
        // labels for the current beast.
        PlayerTable::Instance().monsterId = beast;
        Open();
        SkillItem& tide = Entry(CircleListTest::kXuanwuSkill);
        if (beast == CircleListTest::kXuanwu) {
            // Ready to equip although no video was counted in this test.
            EXPECT_EQ(tide.EquipBtnText->text(), "装备");
            EXPECT_TRUE(tide.EquipBtn->interactable);
        } else {
            EXPECT_EQ(tide.EquipBtnText->text(), "玄武专属");
            EXPECT_FALSE(tide.EquipBtn->interactable);
            // For another beast the entry offers neither equipping nor unlocking, so no videos can
            // be spent on it.
            EXPECT_FALSE(tide.AdUnLockBtn->gameObject()->activeSelf());
        }
        // Ends the run so that the next beast starts from a fresh launch.
        Quit();
    }
}

}  // namespace
