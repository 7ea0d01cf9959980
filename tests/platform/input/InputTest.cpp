/*
 * Feeds made-up events into the static Input class and checks what a frame makes of them: held and
 * edge states of keys and actions, the move and look record, pointers, touches, gamepads, captures
 * and focus. The tests on the fixture mostly go through its Frame, which starts a frame, processes
 * the events, applies UI claims and finishes, in that order. Input's state is shared by the whole
 * process, so the fixture resets it around each test and binds a known set of actions first. The
 * last test needs no frames and checks the tables of key and pad names.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::InputEventType;
using engine::Key;

// One frame at 60 per second; the pad look test multiplies its turning speed by this same step.
constexpr float kDt = 1.0f / 60.0f;

// Actions as a game would number and bind them.
enum class Action { Attack, Eat, Skill, Run, Evolve, Jump, Interact, Back };

// Each binding lists its keys, then pad buttons, then trigger axes. The enum names are brought in
// only inside this function; further down PadButton and PadAxis are event helpers, and the enums
// are spelled with engine:: there.
void BindTestActions() {
    using engine::PadAxis;
    using engine::PadButton;
    engine::ActionBinding attack{{Key::J}, {PadButton::West}, {PadAxis::RightTrigger}};
    // A left click attacks as well, but only if the press is free, that is, not claimed by the UI.
    attack.freeLeftClick = true;
    Input::BindAction(Action::Attack, "Attack", attack);
    Input::BindAction(Action::Eat, "Eat", {{Key::E}, {PadButton::North}, {}});
    Input::BindAction(Action::Skill, "Skill", {{Key::Q}, {PadButton::RightShoulder}, {}});
    Input::BindAction(
        Action::Run, "Run",
        {{Key::LeftShift}, {PadButton::LeftShoulder, PadButton::LeftStick}, {PadAxis::LeftTrigger}});
    Input::BindAction(Action::Evolve, "Evolve", {{Key::R}, {PadButton::Back}, {}});
    Input::BindAction(Action::Jump, "Jump", {{Key::Space}, {PadButton::South}, {}});
    Input::BindAction(Action::Interact, "Interact", {{Key::F}, {PadButton::RightStick}, {}});
    Input::BindAction(Action::Back, "Back", {{Key::Escape}, {PadButton::East, PadButton::Start}, {}});
}

InputEvent Plain(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
}
// repeat marks the extra downs a held key sends, which must not count as new presses.
InputEvent KeyEvent(InputEventType type, Key key, bool repeat = false) {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.repeat = repeat;
    return e;
}
InputEvent Mouse(InputEventType type, glm::vec2 pos, engine::MouseButton b = engine::MouseButton::Left) {
    InputEvent e;
    e.type = type;
    e.position = pos;
    e.button = b;
    return e;
}
// finger is the platform's own id and may be a large number; Input turns it into a small pointer
// slot.
InputEvent TouchEvent(InputEventType type, std::int64_t finger, glm::vec2 pos) {
    InputEvent e;
    e.type = type;
    e.id = finger;
    e.position = pos;
    return e;
}
InputEvent Pad(InputEventType type, std::int64_t id) {
    InputEvent e;
    e.type = type;
    e.id = id;
    return e;
}
InputEvent PadButton(InputEventType type, std::int64_t id, engine::PadButton b) {
    InputEvent e = Pad(type, id);
    e.padButton = b;
    return e;
}
InputEvent PadAxis(std::int64_t id, engine::PadAxis axis, float value) {
    InputEvent e = Pad(InputEventType::PadAxis, id);
    e.padAxis = axis;
    e.axisValue = value;
    return e;
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        BindTestActions();
    }
    // Reset leaves the action bindings in place, which the loops that call it between cases rely
    // on, so the bindings need a ClearActions of their own.
    void TearDown() override {
        Input::Reset();
        Input::ClearActions();
    }
    // One frame with these events; `claim` is what the UI would claim after routing.
    void Frame(std::initializer_list<InputEvent> events, std::initializer_list<int> claim = {}) {
        // The order matters. NewFrame ends the previous frame's edges before Process takes in new
        // events, and claims must be in before Finish closes the frame, so that a claimed press
        // can be kept from Attack and from the view.
        Input::NewFrame();
        for (const InputEvent& e : events) Input::Process(e);
        for (int id : claim) Input::ClaimPointer(id);
        Input::Finish(kDt);
    }
};

TEST_F(InputTest, KeysMoveAlongTheirAxes) {
    // Two keys at right angles add up to (1, 1), of length 1.414, which is scaled to length 1 and
    // gives 0.7071 each, so a diagonal is no faster. A and D together cancel to zero.
    const struct {
        std::vector<Key> keys;
        glm::vec2 move;
    } cases[] = {
        {{Key::W}, {0, 1}},         {{Key::Up}, {0, 1}},    {{Key::S}, {0, -1}},
        {{Key::Down}, {0, -1}},     {{Key::A}, {-1, 0}},    {{Key::Left}, {-1, 0}},
        {{Key::D}, {1, 0}},         {{Key::Right}, {1, 0}}, {{Key::W, Key::D}, {0.70710677f, 0.70710677f}},
        {{Key::A, Key::D}, {0, 0}},
    };
    for (const auto& c : cases) {
        // The keys of a case are never released, so without this they would still be held in the
        // next one.
        Input::Reset();
        Input::NewFrame();
        for (Key k : c.keys) Input::Process(KeyEvent(InputEventType::KeyDown, k));
        Input::Finish(kDt);
        EXPECT_NEAR(Input::record().move.x, c.move.x, 1e-5f);
        EXPECT_NEAR(Input::record().move.y, c.move.y, 1e-5f);
        EXPECT_FALSE(Input::record().analog);
    }
}

TEST_F(InputTest, ActionKeysHaveEdgesOnceAndIgnoreRepeats) {
    const std::pair<Key, Action> cases[] = {
        {Key::J, Action::Attack},      {Key::E, Action::Eat},       {Key::Q, Action::Skill},
        {Key::LeftShift, Action::Run}, {Key::R, Action::Evolve},    {Key::Space, Action::Jump},
        {Key::F, Action::Interact},    {Key::Escape, Action::Back},
    };
    for (const auto& [key, action] : cases) {
        Input::Reset();
        // Each key goes through three frames: the press gives the down edge, the auto-repeat keeps
        // the action held without a second edge, and the release gives the up edge with the action
        // no longer held.
        Frame({KeyEvent(InputEventType::KeyDown, key)});
        EXPECT_TRUE(Input::GetActionDown(action)) << int(key);
        EXPECT_TRUE(Input::GetKeyDown(key));
        Frame({KeyEvent(InputEventType::KeyDown, key, true)});
        EXPECT_TRUE(Input::GetAction(action));
        EXPECT_FALSE(Input::GetActionDown(action)) << "auto-repeat counted as a new press";
        EXPECT_FALSE(Input::GetKeyDown(key));
        Frame({KeyEvent(InputEventType::KeyUp, key)});
        EXPECT_TRUE(Input::GetActionUp(action));
        EXPECT_FALSE(Input::GetAction(action));
    }
    Input::Reset();
    Frame({KeyEvent(InputEventType::KeyDown, Key::Space), KeyEvent(InputEventType::KeyDown, Key::LeftShift),
           KeyEvent(InputEventType::KeyDown, Key::F)});
    EXPECT_TRUE(Input::GetAction(Action::Jump) && Input::GetAction(Action::Run) &&
                Input::GetAction(Action::Interact));
}

TEST_F(InputTest, EscapeCallsTheHookOncePerPress) {
    int calls = 0, menuCalls = 0;
    Input::OnEscape = [&](bool menuButton) {
        ++calls;
        // A bool adds 0 or 1, so this counts only the calls that came from a menu button.
        menuCalls += menuButton;
    };
    Frame({KeyEvent(InputEventType::KeyDown, Key::Escape),
           KeyEvent(InputEventType::KeyDown, Key::Escape, true)});
    Frame({KeyEvent(InputEventType::KeyUp, Key::Escape)});
    Frame({PadButton(InputEventType::PadButtonDown, 7, engine::PadButton::East)});
    // East is still held here and is bound to Back as well, so Back was already on before Start
    // went down. The hook must follow each button press, not the edge of the action.
    Frame({PadButton(InputEventType::PadButtonDown, 7, engine::PadButton::Start)});
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(menuCalls, 2) << "Esc and Start are the menu buttons, B only closes";
}

TEST_F(InputTest, MouseDragLooksUnlessThePressLandedOnAWidget) {
    Input::SetLookSensitivity(2);
    // Right drag always turns the view.
    Frame({Mouse(InputEventType::MouseDown, {100, 100}, engine::MouseButton::Right)});
    Frame({Mouse(InputEventType::MouseMove, {110, 95})});
    // The mouse moved by (10, -5), and the sensitivity of 2 doubles that.
    EXPECT_EQ(Input::record().look, glm::vec2(20, -10));
    Frame({});
    EXPECT_EQ(Input::record().look, glm::vec2(0, 0)) << "look must be zero when the mouse rests";
    Frame({Mouse(InputEventType::MouseUp, {110, 95}, engine::MouseButton::Right)});

    // Left drag outside widgets turns the view and the press bites.
    Frame({Mouse(InputEventType::MouseDown, {100, 100})});
    EXPECT_TRUE(Input::GetActionDown(Action::Attack));
    Frame({Mouse(InputEventType::MouseMove, {103, 100})});
    EXPECT_EQ(Input::record().look, glm::vec2(6, 0));
    Frame({Mouse(InputEventType::MouseUp, {103, 100})});

    // A press the UI claimed neither bites nor turns.
    Frame({Mouse(InputEventType::MouseDown, {100, 100})}, {Input::kMousePointer});
    // Both the edge and the held state must stay off, since game code may ask for either.
    EXPECT_FALSE(Input::GetActionDown(Action::Attack));
    EXPECT_FALSE(Input::GetAction(Action::Attack));
    Frame({Mouse(InputEventType::MouseMove, {150, 100})});
    // The claim covers the whole drag: 50 pixels of movement a frame later still add no look,
    // though that frame claims nothing itself.
    EXPECT_EQ(Input::record().look, glm::vec2(0, 0));
    Frame({Mouse(InputEventType::MouseUp, {150, 100})});
    Frame({});
    EXPECT_FALSE(Input::IsPointerClaimed(Input::kMousePointer)) << "the claim outlived its press";
}

TEST_F(InputTest, EachTouchTapArrivesOnceAsAPointer) {
    Frame({TouchEvent(InputEventType::TouchDown, 987654321, {50, 60})});
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].phase, engine::PointerPhase::Down);
    const int id = Input::pointerEvents()[0].pointerId;
    // The large finger id became slot 0, and the next finger will get slot 1.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Input::touches().size(), 1u);
    EXPECT_TRUE(Input::touches()[0].began);
    // A duplicate down of the same finger adds nothing; a second finger takes the next slot.
    Frame({TouchEvent(InputEventType::TouchDown, 987654321, {50, 60}),
           TouchEvent(InputEventType::TouchDown, 5, {500, 60})});
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].pointerId, 1);
    Frame({TouchEvent(InputEventType::TouchUp, 987654321, {52, 60}),
           TouchEvent(InputEventType::TouchUp, 5, {500, 60}),
           TouchEvent(InputEventType::TouchUp, 5, {500, 60})});
    // Three ups go in and two events come out, because finger 5 is already released when its
    // second up arrives.
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[0].phase, engine::PointerPhase::Up);
    // Measured from the finger's last known position, (50, 60), to where it lifted, (52, 60).
    EXPECT_EQ(Input::pointerEvents()[0].delta, glm::vec2(2, 0));
    // Touches are no mouse: no attack, no mouse button.
    EXPECT_FALSE(Input::GetMouseButton(engine::MouseButton::Left));
    EXPECT_FALSE(Input::GetActionDown(Action::Attack));
    Frame({});
    EXPECT_TRUE(Input::touches().empty());
}

TEST_F(InputTest, GamepadsHotPlugAndUseDeadZones) {
    Frame({Pad(InputEventType::PadAdded, 3)});
    EXPECT_EQ(Input::padCount(), 1);
    Frame({PadAxis(3, engine::PadAxis::LeftX, 0.15f)});
    EXPECT_EQ(Input::record().move, glm::vec2(0, 0)) << "inside the dead zone";
    Frame({PadAxis(3, engine::PadAxis::LeftX, 1.0f), PadAxis(3, engine::PadAxis::LeftY, 0.0f)});
    EXPECT_NEAR(Input::record().move.x, 1.0f, 1e-5f);
    EXPECT_TRUE(Input::record().analog);
    // LeftX is sent back to 0 by hand, as a stick reports changes and would otherwise still count
    // as pushed to the side.
    Frame({PadAxis(3, engine::PadAxis::LeftX, 0.0f), PadAxis(3, engine::PadAxis::LeftY, -0.6f)});
    // The value fits a dead zone of 0.2: (0.6 - 0.2) / (1 - 0.2) = 0.5. The sign flips because the
    // pad reports up as negative.
    EXPECT_NEAR(Input::record().move.y, 0.5f, 1e-5f) << "stick up is forward, rescaled past the dead zone";

    Input::SetLookSensitivity(1);
    Input::SetPadLookSpeed(600);
    Frame({PadAxis(3, engine::PadAxis::LeftY, 0.0f), PadAxis(3, engine::PadAxis::RightX, 1.0f)});
    // At full stick, 600 a second over 1/60 of a second makes 10 for this frame.
    EXPECT_NEAR(Input::record().look.x, 600 * kDt, 1e-3f);

    const std::pair<engine::PadButton, Action> buttons[] = {
        {engine::PadButton::West, Action::Attack},         {engine::PadButton::North, Action::Eat},
        {engine::PadButton::RightShoulder, Action::Skill}, {engine::PadButton::LeftShoulder, Action::Run},
        {engine::PadButton::Back, Action::Evolve},         {engine::PadButton::South, Action::Jump},
    };
    for (const auto& [b, action] : buttons) {
        // Each button is let go before the next one is tried, so an action that stayed on would
        // show at once.
        Frame({PadButton(InputEventType::PadButtonDown, 3, b)});
        EXPECT_TRUE(Input::GetActionDown(action)) << int(b);
        Frame({PadButton(InputEventType::PadButtonUp, 3, b)});
        EXPECT_FALSE(Input::GetAction(action));
    }
    // Unplugging a pad with a held button and a deflected stick leaves nothing behind.
    Frame({PadButton(InputEventType::PadButtonDown, 3, engine::PadButton::South),
           PadAxis(3, engine::PadAxis::LeftX, 1)});
    // A pad that is gone sends neither a button up nor a centred axis, so its removal has to clear
    // both Jump and the move.
    Frame({Pad(InputEventType::PadRemoved, 3)});
    EXPECT_EQ(Input::padCount(), 0);
    EXPECT_FALSE(Input::GetAction(Action::Jump));
    EXPECT_EQ(Input::record().move, glm::vec2(0, 0));
}

TEST_F(InputTest, KeysWinOverSticksAndSticksOverTheScreenStick) {
    // The screen stick is the weakest source and counts only while no key or pad stick moves. It
    // is graded, so half deflection stays 0.5.
    Input::SetVirtualMove({0.5f, 0});
    Frame({});
    EXPECT_EQ(Input::record().move, glm::vec2(0.5f, 0));
    EXPECT_TRUE(Input::record().analog);
    Frame({KeyEvent(InputEventType::KeyDown, Key::W)});
    // The key replaces the screen stick instead of adding to it: (0, 1), not (0.5, 1).
    EXPECT_EQ(Input::record().move, glm::vec2(0, 1));
    EXPECT_FALSE(Input::record().analog);
    // The virtual move stays set from frame to frame, so it takes over again once W is released.
    // (3, 4) has length 5 and is scaled down to length 1.
    Input::SetVirtualMove({3, 4});
    Frame({KeyEvent(InputEventType::KeyUp, Key::W)});
    EXPECT_NEAR(glm::length(Input::record().move), 1.0f, 1e-5f) << "move is clamped to length 1";
    // Added after Frame has finished, so a second Finish is needed to bring it into the record.
    // Unlike the virtual move it lasts for one frame only, and the next one shows zero.
    Input::AddVirtualLook({3, -1.5f});
    Input::Finish(kDt);
    EXPECT_EQ(Input::record().look, glm::vec2(3, -1.5f));
    Frame({});
    EXPECT_EQ(Input::record().look, glm::vec2(0, 0));
    // A button on the screen gets the same down edge as a key, seen in the next frame.
    Input::SetVirtualAction(Action::Jump, true);
    Frame({});
    EXPECT_TRUE(Input::GetActionDown(Action::Jump));
    EXPECT_TRUE(Input::GetAction(Action::Jump));
}

TEST_F(InputTest, FocusLossReleasesEverythingAndAsksForAPause) {
    bool lastFocus = true;
    Input::OnFocusChanged = [&](bool f) { lastFocus = f; };
    // A key, the mouse button and a touch are all held when the focus goes. No up events follow
    // for them, so the loss itself must release all three.
    Frame({KeyEvent(InputEventType::KeyDown, Key::W), Mouse(InputEventType::MouseDown, {10, 10}),
           TouchEvent(InputEventType::TouchDown, 1, {5, 5})});
    Frame({Plain(InputEventType::FocusLost)});
    EXPECT_FALSE(lastFocus);
    EXPECT_FALSE(Input::GetKey(Key::W));
    // Game code sees an ordinary release, with its up edge in the frame of the loss.
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_FALSE(Input::GetMouseButton(engine::MouseButton::Left));
    EXPECT_EQ(Input::record().move, glm::vec2(0, 0));
    int cancels = 0;
    for (const auto& p : Input::pointerEvents()) cancels += p.phase == engine::PointerPhase::Cancel;
    EXPECT_EQ(cancels, 2) << "the mouse press and the touch are cancelled";
    EXPECT_TRUE(Input::ShouldPause());
    Input::SetPauseOnFocusLoss(false);
    // The answer depends on the setting and the focus together: switching the setting off
    // withdraws the pause while the focus is still lost.
    EXPECT_FALSE(Input::ShouldPause());
    Frame({Plain(InputEventType::FocusGained)});
    EXPECT_TRUE(lastFocus);
    EXPECT_TRUE(Input::focused());
}

}  // namespace

namespace {
// Actions a game names for moving, bound away from W A S D.
enum class Move { Forward = 10, Back, Left, Right };

TEST_F(InputTest, MovementFollowsTheMoveActionsOnceTheGameNamesThem) {
    // These join the actions SetUp has bound. Move counts from 10, so its numbers do not meet
    // Action's 0 to 7. J now serves both Attack and Left, and the pad's North button both Eat and
    // Forward.
    Input::BindAction(Move::Forward, "Forward", {{Key::I}, {engine::PadButton::North}, {}});
    Input::BindAction(Move::Back, "Back", {{Key::K}, {}, {}});
    Input::BindAction(Move::Left, "Left", {{Key::J}, {}, {}});
    Input::BindAction(Move::Right, "Right", {{Key::L}, {}, {}});
    // Movement now comes from whatever these four actions are bound to, pad buttons included.
    Input::SetMoveActions(Move::Forward, Move::Back, Move::Left, Move::Right);
    Frame({KeyEvent(InputEventType::KeyDown, Key::W)});
    EXPECT_EQ(Input::record().move, glm::vec2(0, 0)) << "W no longer moves";
    Frame({KeyEvent(InputEventType::KeyUp, Key::W), KeyEvent(InputEventType::KeyDown, Key::I),
           KeyEvent(InputEventType::KeyDown, Key::L)});
    // Forward and right together are scaled from (1, 1) to length 1, as with the default keys.
    EXPECT_NEAR(Input::record().move.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(Input::record().move.y, 0.7071f, 1e-3f);
    EXPECT_FALSE(Input::record().analog);
    Frame({KeyEvent(InputEventType::KeyUp, Key::I), KeyEvent(InputEventType::KeyUp, Key::L),
           Pad(InputEventType::PadAdded, 2),
           PadButton(InputEventType::PadButtonDown, 2, engine::PadButton::North)});
    EXPECT_EQ(Input::record().move, glm::vec2(0, 1)) << "a pad button bound to forward";
}

TEST_F(InputTest, ACaptureTakesTheNextPressAwayFromActionsAndEsc) {
    int escapes = 0;
    Input::OnEscape = [&](bool) { ++escapes; };
    // The cases cover keys, pad buttons and a trigger. The trigger is an axis, so pulling it to
    // 0.9 has to count as a press.
    const struct {
        InputEvent press;
        Input::Captured::Kind kind;
        const char* name;
    } cases[] = {
        {KeyEvent(InputEventType::KeyDown, Key::Escape), Input::Captured::Kind::Key, "Esc"},
        {KeyEvent(InputEventType::KeyDown, Key::J), Input::Captured::Kind::Key, "J"},
        {PadButton(InputEventType::PadButtonDown, 4, engine::PadButton::Start), Input::Captured::Kind::Pad,
         "start"},
        {PadButton(InputEventType::PadButtonDown, 4, engine::PadButton::West), Input::Captured::Kind::Pad,
         "x"},
        {PadAxis(4, engine::PadAxis::RightTrigger, 0.9f), Input::Captured::Kind::Pad, "righttrigger"},
    };
    Frame({Pad(InputEventType::PadAdded, 4)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture ends with the press it takes, so each case begins its own.
        Input::BeginCapture();
        // The repeat of an unknown key comes first and must neither end the capture nor be its
        // result.
        Frame({KeyEvent(InputEventType::KeyDown, Key::Unknown, true), c.press});
        EXPECT_FALSE(Input::capturing());
        // J, West and the right trigger are all bound to Attack, so those cases would show a press
        // leaking through.
        EXPECT_FALSE(Input::GetAction(Action::Attack)) << "the captured press reached an action";
        const Input::Captured got = Input::TakeCapture();
        ASSERT_EQ(got.kind, c.kind);
        const std::string name = got.kind == Input::Captured::Kind::Key ? engine::KeyLabel(got.key)
                                                                        : engine::PadInputName(got.pad);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(Input::TakeCapture().kind, Input::Captured::Kind::None) << "taken once";
        // Lets go of the key and the trigger before the next case. Captured pad buttons are not
        // released here, and West, still down in the trigger case, must not reach Attack there
        // either.
        Frame({KeyEvent(InputEventType::KeyUp, c.press.key), PadAxis(4, engine::PadAxis::RightTrigger, 0)});
    }
    EXPECT_EQ(escapes, 0) << "Esc and Start were captured, not delivered";
    // With no capture the same press is an action again.
    Frame({KeyEvent(InputEventType::KeyDown, Key::J)});
    EXPECT_TRUE(Input::GetActionDown(Action::Attack));
}

TEST(KeyNames, ScancodesAndPadNamesGoBothWays) {
    // Runs up to kLastKey, so a key added without a scancode or a label fails here with its
    // number.
    for (int k = 1; k <= int(engine::kLastKey); ++k) {
        const auto key = static_cast<Key>(k);
        const int code = engine::ScancodeOf(key);
        EXPECT_GT(code, 0) << "key " << k << " has no scancode";
        // The way back must end at the same key, so no two keys may share the scancode that
        // ScancodeOf gives.
        EXPECT_EQ(engine::KeyFromScancode(code), key) << "key " << k;
        EXPECT_FALSE(engine::KeyLabel(key).empty()) << "key " << k << " has no label";
    }
    // A few fixed points of the standard numbering (SDL's scancodes).
    EXPECT_EQ(engine::ScancodeOf(Key::A), 4);
    EXPECT_EQ(engine::ScancodeOf(Key::Space), 44);
    EXPECT_EQ(engine::ScancodeOf(Key::LeftShift), 225);
    EXPECT_EQ(engine::KeyFromScancode(88), Key::Enter) << "the keypad's Enter";
    EXPECT_EQ(engine::KeyFromScancode(1000), Key::Unknown);
    // DpadRight is taken as the last button; one added after it in the enum would not be covered
    // by this loop.
    for (int b = 0; b <= int(engine::PadButton::DpadRight); ++b) {
        const auto input = engine::PadButtonInput(static_cast<engine::PadButton>(b));
        EXPECT_EQ(engine::PadInputFromName(engine::PadInputName(input)), input);
    }
    EXPECT_EQ(engine::PadInputFromName("lefttrigger"), engine::PadTriggerInput(engine::PadAxis::LeftTrigger));
    EXPECT_FALSE(engine::PadInputFromName("jump"));
}
}  // namespace
