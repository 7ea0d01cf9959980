// The on-screen controls: one operation whatever the device, the skill button's cool-down, the
// buttons shown at start, the look sensitivity.
#include "PlayerFixture.h"
#include "core/Messenger.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"
#include "player/ButtonGlyph.h"
#include "player/CameraCtrl.h"
#include "player/InputState.h"
#include "player/UICanvasControllerInput.h"
#include "progression/PropData.h"

namespace {
// Drives the on-screen controls with queued key, pad and touch events and with console commands,
// then reads the result from the analytics text, the buttons, the beast and the camera. Queued
// events need frames to run before their effect can be checked, while a console "press" is checked
// straight away. Each test enters the world before it touches the controls, since they are reached
// through an instance pointer that is dereferenced unchecked.
class TouchControls : public PlayerWorld {
  protected:
    UICanvasControllerInput& C() { return *UICanvasControllerInput::Instance; }
    // A finger down and up on the middle of `button`, as the touch screen reports it.
    void Tap(engine::Button& button, std::int64_t finger = 5) {
        auto* rect = button.GetComponent<engine::RectTransform>();
        // Corners 0 and 2 are taken as opposite ones, so half their sum is the middle of the
        // button.
        const auto corners = rect->GetWorldCorners();
        const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        engine::UICanvas* canvas = engine::UICanvas::Roots().front();
        // Canvas units times the scale factor give the screen height in pixels. The touch position
        // counts y from the other edge, so with a height of 720 a centre at 100 is queued as 620.
        const float height = canvas->size().y * canvas->scaleFactor();
        engine::InputEvent e;
        e.id = finger;
        e.position = {centre.x, height - centre.y};
        e.type = engine::InputEventType::TouchDown;
        engine::Input::Queue(e);
        Run(0.05f);
        // The event is reused, so the release keeps the finger id and position of the press and
        // lands on the same button.
        e.type = engine::InputEventType::TouchUp;
        engine::Input::Queue(e);
        Run(0.05f);
    }
    static bool Shown(const engine::Ref<engine::Button>& b) {
        // An unset reference counts as hidden, and so does a button whose parent is inactive.
        return b && b->gameObject()->activeInHierarchy();
    }
};
}  // namespace

TEST_F(TouchControls, AKeyAPadButtonAndATapReachTheSameAttackAndTheButtonShowsItsPrompt) {
    EnterWorld();
    QuietPanels();  // a tap under a dimmed panel reaches the panel, not the button
    auto attacks = [&] { return Count(Analytics(), "firstAttack"); };
    const int start = attacks();
    Key(engine::Key::J, true);
    Run(0.05f);
    Key(engine::Key::J, false);
    Run(0.05f);
    EXPECT_EQ(attacks(), start + 1);
    // The prompt follows the device used last: "J" after the key, "X" after the pad, empty after a
    // touch.
    EXPECT_EQ(ButtonGlyph::Prompt(Action::Attack), "J");
    PadButton(engine::PadButton::West, true);
    Run(0.05f);
    PadButton(engine::PadButton::West, false);
    Run(0.05f);
    EXPECT_EQ(attacks(), start + 2);
    EXPECT_EQ(ButtonGlyph::Prompt(Action::Attack), "X");
    Tap(*C().AttackBtn);
    EXPECT_EQ(attacks(), start + 3);
    EXPECT_EQ(ButtonGlyph::Prompt(Action::Attack), "");
    Console("press Attack");
    EXPECT_EQ(attacks(), start + 4);
    // The eat button is hidden without a body in reach: E and the console are refused alike.
    const int eats = Count(Analytics(), "firstEat");
    Key(engine::Key::E, true);
    Run(0.05f);
    Key(engine::Key::E, false);
    // Sampled after the key has run, so the one added error belongs to the console press alone,
    // while the "firstEat" count spans both attempts.
    const int errors = app->console().errors();
    Console("press Eat");
    EXPECT_EQ(app->console().errors(), errors + 1);
    EXPECT_EQ(Count(Analytics(), "firstEat"), eats);
}

TEST_F(TouchControls, KeysAndPadButtonsPressNoButtonUnderADimmedPanel) {
    EnterWorld();
    struct Case {
        const char* panel;
        float settle;  // seconds after opening before the keys; 0: the very next frame
    };
    // The growth panels open while a player may still be biting: they hold the keys off at once.
    const Case cases[] = {{"Canvas/LvUpPanel", 0},       {"Canvas/PropSelectPanel", 0},
                          {"Canvas/RoleSelectPanel", 0}, {"Canvas/PopupPanel/Popup", 0},
                          {"Canvas/RewardPanel", 0.4f},  {"Canvas/SettingPanel", 0.4f}};
    auto attacks = [&] { return Count(Analytics(), "firstAttack"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Console(std::string("active ") + c.panel + " 1");
        engine().Step(1);
        if (c.settle > 0) Run(c.settle);
        const int before = attacks();
        // The run button may be charged or not by the time a panel's turn comes, so its state is
        // compared with this sample and not with a fixed value.
        const bool boosting = C().RunBtn->interactable;
        Key(engine::Key::J, true);
        Key(engine::Key::LeftShift, true);
        engine().Step(1);
        Key(engine::Key::J, false);
        Key(engine::Key::LeftShift, false);
        PadButton(engine::PadButton::West, true);
        engine().Step(1);
        PadButton(engine::PadButton::West, false);
        engine().Step(1);
        const int errors = app->console().errors();
        Console("press Attack");
        // A refused console press is reported as exactly one error, not dropped silently.
        EXPECT_EQ(app->console().errors(), errors + 1);
        EXPECT_EQ(attacks(), before);
        EXPECT_EQ(C().RunBtn->interactable, boosting);
        // Closed, the same key bites again.
        Console(std::string("active ") + c.panel + " 0");
        Run(0.6f);
        Key(engine::Key::J, true);
        Run(0.05f);
        Key(engine::Key::J, false);
        Run(0.6f);
        // Still measured from the count before the blocked presses, so a sum of one also shows
        // that none of them was kept and delivered after closing.
        EXPECT_EQ(attacks(), before + 1);
    }
}

TEST_F(TouchControls, ButtonsAtStartFollowLevelAndTheRebirthKey) {
    struct Case {
        int lv, gameOver;
        bool skillSelect, turn;
    };
    // Level and "GameOver" change together: 9 with 0 expects both buttons hidden, 10 with 2
    // expects both shown.
    for (Case c : {Case{9, 0, false, false}, Case{10, 2, true, true}}) {
        SCOPED_TRACE(c.lv);
        Launch();
        Run(2.5f);
        PlayerTable& t = PlayerTable::Instance();
        t.stateType = 0;
        t.InitPlayerData(0, 0);
        // Set after InitPlayerData, so that filling the record cannot overwrite it, and before the
        // world loads, as the buttons are judged by their state at entry. EnterWorld does all this
        // in one call and leaves no room for it.
        t.lv = c.lv;
        engine::Prefs().SetInt("GameOver", c.gameOver);
        Console("load 2");
        Run(1.0f);
        EXPECT_EQ(Shown(C().SkillSelectBtn), c.skillSelect);
        EXPECT_EQ(Shown(C().TurnBtn), c.turn);
        EXPECT_EQ(Shown(C().EvolveBtn), c.lv == 10);  // 10 of the first rank may evolve
        EXPECT_FALSE(Shown(C().EatBtn));
        EXPECT_FALSE(Shown(C().SkillBtn));  // the first rank has no skill
        Quit();
    }
}

TEST_F(TouchControls, SkillCountsItsEffectiveCoolDownDownInWholeSeconds) {
    EnterWorld();
    PlayerTable& t = PlayerTable::Instance();
    t.skillCD = 10;
    PropData::reduceSkillCD = 0.2f;
    // The types are spelled out because a string literal and nullptr would not be deduced as
    // std::string and engine::PicturePtr.
    Messenger::Broadcast<bool, std::string, engine::PicturePtr>("EnableSkill", true, "震地", nullptr);
    ASSERT_TRUE(Shown(C().SkillBtn));
    EXPECT_EQ(C().SkillName->text(), "震地");
    Console("press Skill");
    // No frame has run since the press: the lock on the button, isGod and the cleared
    // SkillComplete all come from the call itself.
    EXPECT_FALSE(C().SkillBtn->interactable);
    EXPECT_TRUE(PlayerCtrl::isGod);
    EXPECT_FALSE(player->SkillComplete);
    std::vector<std::string> seen;
    // The reduction of 0.2 turns 10 seconds into 8. At 60 frames a second that is 480 frames, and
    // 30 more leave time for the label to hide.
    for (int i = 0; i < 8 * 60 + 30; ++i) {
        const std::string s = C().CDText->text();
        // Read before each step, so the "8" set by the press is caught. A text is stored only when
        // it differs from the last, giving one entry per number instead of one per frame.
        if (C().CDText->gameObject()->activeSelf() && (seen.empty() || seen.back() != s)) seen.push_back(s);
        engine().Step(1);
    }
    const std::vector<std::string> expected = {"8", "7", "6", "5", "4", "3", "2", "1", "0"};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(C().CDText->gameObject()->activeSelf());
    EXPECT_TRUE(C().SkillBtn->interactable);
    // Without a skill the button hides.
    Messenger::Broadcast<bool, std::string, engine::PicturePtr>("EnableSkill", false, "", nullptr);
    EXPECT_FALSE(Shown(C().SkillBtn));
    // The reduction is static and would shorten cool-downs in later tests of the same process.
    PropData::reduceSkillCD = 0;
}

TEST_F(TouchControls, LookAreaReportsScaleBySensitivityAndTheRunBoostDrainsAndRecharges) {
    EnterWorld();
    C().Sensitivity = 3;
    ASSERT_TRUE(InputState::Instance);
    CameraCtrl& cam = *CameraCtrl::Instance;
    const float yaw = cam.targetYaw(), pitch = cam.targetPitch();
    C().VirtualLookInput({1, -0.5f});
    Run(0.05f);
    // One report of (1, -0.5) at sensitivity 3 gives 3 and -1.5, each times 0.02: yaw rises by
    // 0.06 and pitch falls by 0.03. Several frames have run, so the report must be applied once,
    // not on each frame.
    EXPECT_NEAR(cam.targetYaw(), yaw + 3 * 0.02f, 1e-4);
    EXPECT_NEAR(cam.targetPitch(), pitch - 1.5f * 0.02f, 1e-4);

    // The run button starts recharging; full after OtherSetting's 5 s, then a boost of 5 s at 12.
    EXPECT_FALSE(C().RunBtn->interactable);
    // The extra 0.1 s clears the 5 s boundary, so the check does not hang on a single frame.
    Run(5.1f);
    EXPECT_TRUE(C().RunBtn->interactable);
    Console("press Run");
    EXPECT_FLOAT_EQ(player->RunSpeed, 12);
    EXPECT_FLOAT_EQ(player->animator()->speed(), 1.5f);
    Run(5.1f);
    EXPECT_FLOAT_EQ(player->RunSpeed, 6);
    EXPECT_FLOAT_EQ(player->animator()->speed(), 1);
    // The end of the boost restores speed and animation but not the button, which has to recharge
    // before the next one.
    EXPECT_FALSE(C().RunBtn->interactable);
}
