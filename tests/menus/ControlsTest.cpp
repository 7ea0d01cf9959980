// The controls screen: a rebinding made there works at once, survives a restart and shows on the
// action buttons' prompts; Esc cancels a wait without leaving the screen; reset brings the defaults.
#include "MenuWorld.h"
#include "core/ActionBindings.h"
#include "menus/ControlsPanel.h"
#include "menus/PauseMenu.h"
#include "platform/ui/EscapeCloser.h"

namespace {
class Controls : public MenuWorld {
  protected:
    void Send(engine::InputEventType type, engine::Key key) {
        engine::InputEvent e;
        e.type = type;
        e.key = key;
        engine::Input::Queue(e);
        engine().Step(2);
    }
    void Tap(engine::Key key) {
        Send(engine::InputEventType::KeyDown, key);
        Send(engine::InputEventType::KeyUp, key);
    }
    void PadTap(engine::PadButton b) {
        engine::InputEvent e;
        e.type = engine::InputEventType::PadButtonDown;
        e.id = 5;
        e.padButton = b;
        engine::Input::Queue(e);
        engine().Step(2);
        e.type = engine::InputEventType::PadButtonUp;
        engine::Input::Queue(e);
        engine().Step(2);
    }
    void OpenScreen() {
        while (engine::EscapeCloser::CloseTop()) engine().Step(1);
        engine().Step(30);
        Tap(engine::Key::Escape);
        ASSERT_TRUE(PauseMenu::Instance->paused());
        Click("Canvas/PauseMenu/PausePanel/Frame/ControlsBtn");
        ASSERT_TRUE(Shown("Canvas/ControlsPanel"));
        engine().Step(2);
    }
    std::string Label(const std::string& row, const char* chip) {
        return Path("Canvas/ControlsPanel/Frame/" + row + "/" + chip + "/Text")
            ->GetComponent<engine::Text>()
            ->text();
    }
};

TEST_F(Controls, ARebindingWorksAtOnceAndSurvivesARestart) {
    EnterWorld();
    OpenScreen();
    EXPECT_EQ(Label("Run", "KeyBtn"), "Shift");
    Click("Canvas/ControlsPanel/Frame/Run/KeyBtn");
    // Esc cancels the wait and leaves the screen open; so does nothing else.
    Tap(engine::Key::Escape);
    EXPECT_TRUE(Shown("Canvas/ControlsPanel"));
    EXPECT_EQ(Label("Run", "KeyBtn"), "Shift");
    // A pad button while a key is awaited is ignored; the key that follows is taken.
    Click("Canvas/ControlsPanel/Frame/Run/KeyBtn");
    PadTap(engine::PadButton::North);
    EXPECT_TRUE(Path("Canvas/ControlsPanel")->GetComponent<ControlsPanel>()->waiting());
    Tap(engine::Key::K);
    EXPECT_EQ(Label("Run", "KeyBtn"), "K");
    EXPECT_EQ(Label("Eat", "PadBtn"), "Y") << "the ignored pad button bound nothing";
    // A clash: Attack's J for Jump, which gives Attack its Space.
    Click("Canvas/ControlsPanel/Frame/Jump/KeyBtn");
    Tap(engine::Key::J);
    EXPECT_EQ(Label("Jump", "KeyBtn"), "J");
    EXPECT_EQ(Label("Attack", "KeyBtn"), "Space");

    // Back in the world, K runs and the run button's prompt says so.
    Tap(engine::Key::Escape);
    Tap(engine::Key::Escape);
    ASSERT_FALSE(PauseMenu::Instance->paused());
    Send(engine::InputEventType::KeyDown, engine::Key::K);
    EXPECT_TRUE(engine::Input::GetAction(Action::Run));
    Send(engine::InputEventType::KeyUp, engine::Key::K);
    engine().Step(2);
    EXPECT_EQ(
        Path("Canvas/UICanvasControllerInput/RunBtn/Prompt/PromptText")->GetComponent<engine::Text>()->text(),
        "K");

    // A new run of the game reads them from the store.
    Quit();
    engine::Input::Reset();
    Launch();
    Run(2.5f);
    EXPECT_EQ(ActionBindings::KeyLabel(Action::Run), "K");
    EXPECT_EQ(engine::Input::BindingOf(Action::Jump).keys, std::vector<engine::Key>{engine::Key::J});
    EXPECT_EQ(engine::Input::BindingOf(Action::Attack).keys, std::vector<engine::Key>{engine::Key::Space});
}

TEST_F(Controls, ResetBringsTheDefaultsBack) {
    EnterWorld();
    OpenScreen();
    Click("Canvas/ControlsPanel/Frame/MoveForward/KeyBtn");
    Tap(engine::Key::I);
    Click("Canvas/ControlsPanel/Frame/Attack/PadBtn");
    PadTap(engine::PadButton::South);
    EXPECT_EQ(Label("MoveForward", "KeyBtn"), "I");
    EXPECT_EQ(Label("Attack", "PadBtn"), "A");
    EXPECT_EQ(Label("Jump", "PadBtn"), "X");
    Click("Canvas/ControlsPanel/Frame/ResetBtn");
    EXPECT_EQ(Label("MoveForward", "KeyBtn"), "W");
    EXPECT_EQ(Label("Attack", "PadBtn"), "X");
    EXPECT_EQ(Label("Jump", "PadBtn"), "A");
    EXPECT_EQ(engine::Prefs().GetString("Bind.MoveForward.Keys"), "26,82");
}
}  // namespace
