/*
 * Plays made-up key and pad events through the input system and checks that the default bindings
 * turn them into the game's actions. The input state is static, so the fixture binds the defaults
 * before a test and clears them afterwards. Each event gets an input frame of its own, and each
 * action is pressed and released first by key, then by pad button.
 */
#include <gtest/gtest.h>

#include "core/Action.h"
#include "platform/input/Input.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::InputEventType;

class GameActions : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        BindDefaultActions();
    }
    void TearDown() override {
        Input::Reset();
        Input::ClearActions();
    }
    // The order matters: NewFrame opens the frame, Process applies the event and Finish closes it.
    // With one event to a frame, a press and its release never fall together.
    static void Frame(const InputEvent& e) {
        Input::NewFrame();
        Input::Process(e);
        Input::Finish(1.0f / 60);
    }
};

// Every action answers its key and its pad button, and is found by its name for the console.
TEST_F(GameActions, EachActionHasItsKeyItsPadButtonAndItsName) {
    struct Case {
        Action action;
        const char* name;
        engine::Key key;
        engine::PadButton pad;
    };
    const Case cases[] = {
        {Action::Attack, "Attack", engine::Key::J, engine::PadButton::West},
        {Action::Eat, "Eat", engine::Key::E, engine::PadButton::North},
        {Action::Skill, "Skill", engine::Key::Q, engine::PadButton::RightShoulder},
        {Action::Run, "Run", engine::Key::LeftShift, engine::PadButton::LeftShoulder},
        {Action::Evolve, "Evolve", engine::Key::R, engine::PadButton::Back},
        {Action::Jump, "Jump", engine::Key::Space, engine::PadButton::South},
        {Action::Interact, "Interact", engine::Key::F, engine::PadButton::RightStick},
        {Action::Back, "Back", engine::Key::Escape, engine::PadButton::East},
    };
    // The pad is announced before any of its buttons; the same event is then reused, so the button
    // events carry its id.
    InputEvent pad;
    pad.type = InputEventType::PadAdded;
    pad.id = 1;
    Frame(pad);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Input::FindAction(c.name), engine::ActionId(c.action));
        EXPECT_EQ(Input::ActionName(c.action), c.name);
        InputEvent key;
        key.type = InputEventType::KeyDown;
        key.key = c.key;
        Frame(key);
        EXPECT_TRUE(Input::GetActionDown(c.action));
        key.type = InputEventType::KeyUp;
        Frame(key);
        // The key must be up again before the pad's turn, or the pad press would not start the
        // action afresh.
        EXPECT_FALSE(Input::GetAction(c.action));
        pad.type = InputEventType::PadButtonDown;
        pad.padButton = c.pad;
        Frame(pad);
        EXPECT_TRUE(Input::GetActionDown(c.action));
        pad.type = InputEventType::PadButtonUp;
        Frame(pad);
        EXPECT_FALSE(Input::GetAction(c.action));
    }
    EXPECT_FALSE(Input::FindAction("Fly").valid());
}

}  // namespace
