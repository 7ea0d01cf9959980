/*
 * Puts widgets on a canvas, sends pointers at points measured from its centre, and checks which
 * widget reacts and what its callbacks report. Most tests go through the fixture's Tap and
 * Pointer, where a press, its moves and its release share a pointer id and must come in that
 * order. The last test instead queues raw mouse and touch events, which take effect only when the
 * engine steps. Counters run on through a test, so each expected number includes the clicks before
 * it. Tests that bind input actions clear them at the end because that state is static.
 */
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/VirtualLookArea.h"
#include "platform/ui/VirtualStick.h"

namespace {

using engine::PointerPhase;

class Pointers : public test::UiFixture {
  protected:
    // A button with its image, centred at `pos` (layout units from the canvas centre).
    engine::Button* MakeButton(const char* name, engine::GameObject* parent, glm::vec2 pos, int* clicks) {
        // The image gives the button its area: 200 by 100 units reaches 100 to either side of
        // `pos` and 50 above and below. Tests read the button's targetGraphic without setting it,
        // so both components belong on the same object.
        engine::Image* img = Widget<engine::Image>(name, parent, pos, {200, 100});
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        // The lambda copies the pointer, not the count, so the caller's int must outlive the last
        // click.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

// Under covers x from -100 to 100 and Over from -50 to 150. A tap at 60 is inside both and goes to
// the later sibling; one at -80 is inside Under alone.
TEST_F(Pointers, TheTopmostWidgetTakesTheClick) {
    int under = 0, over = 0;
    MakeButton("Under", root, {0, 0}, &under);
    MakeButton("Over", root, {50, 0}, &over);
    Tap(Centre() + glm::vec2(60, 0));  // where both overlap
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap(Centre() + glm::vec2(-80, 0));  // only the lower one
    EXPECT_EQ(under, 1);
    Tap(Centre() + glm::vec2(0, 300));  // nothing
    // Still one click each: 300 units up is well beyond the 50 that either button reaches.
    EXPECT_EQ(under + over, 2);
}

// Each way of switching a button off is tried alone and undone before the next, so a failure
// points to one flag. Under lies behind the panel throughout and shows whether a tap was blocked
// or passed through.
TEST_F(Pointers, HiddenParentsAndDisabledButtonsTakeNothing) {
    int under = 0, over = 0;
    MakeButton("Under", root, {0, 0}, &under);
    engine::GameObject* panel = Node("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    engine::Button* top = MakeButton("Over", panel, {0, 0}, &over);

    panel->SetActive(false);
    Tap(Centre());
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 1) << "a hidden panel must not catch pointers";

    panel->SetActive(true);
    // Unlike hiding the panel, this keeps the button in the way: the tap is swallowed, so neither
    // counter moves.
    top->interactable = false;
    Tap(Centre());
    EXPECT_EQ(over, 0) << "a disabled button clicked";
    EXPECT_EQ(under, 1) << "a disabled button still covers what is under it";
    // The disabled look shows once drawn.
    engine::UISystem::DrawAll();
    EXPECT_EQ(top->targetGraphic->stateTint, top->disabledColor);

    top->interactable = true;
    top->SetEnabled(false);  // a disabled component takes no events
    Tap(Centre());
    EXPECT_EQ(over, 0);

    top->SetEnabled(true);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // The group sits on the panel, not on the button, so this checks that the flag reaches widgets
    // further down.
    group->interactable = false;
    Tap(Centre());
    EXPECT_EQ(over, 0);
    group->interactable = true;
    group->blocksRaycasts = false;
    Tap(Centre());
    // Under stood at 1 before the last three taps, so exactly one of them got through. The
    // disabled component and the non-interactable group therefore still covered it.
    EXPECT_EQ(under, 2) << "a group that does not block raycasts lets pointers through";
    group->blocksRaycasts = true;
    Tap(Centre());
    EXPECT_EQ(over, 1);
}

// A click needs both press and release over the button; where the pointer goes in between does not
// matter.
TEST_F(Pointers, PressFeedbackAndClickOnlyWhenReleasedOverTheSameButton) {
    int clicks = 0;
    engine::Button* b = MakeButton("B", root, {0, 0}, &clicks);
    Pointer(PointerPhase::Down, Centre());
    EXPECT_TRUE(b->isPressed());
    // The tint is read from the graphic after a draw, since drawing is what brings it up to date
    // with the pressed state.
    engine::UISystem::DrawAll();
    EXPECT_EQ(b->targetGraphic->stateTint, b->pressedColor);
    // The arguments after the position are the pointer id and the movement since the last event.
    // 500 units is far past the button's half width of 100.
    Pointer(PointerPhase::Move, Centre() + glm::vec2(500, 0), 0, {500, 0});
    Pointer(PointerPhase::Up, Centre() + glm::vec2(500, 0));
    EXPECT_EQ(clicks, 0) << "released away from the button";
    EXPECT_FALSE(b->isPressed());
    // Released back over it after wandering off: a click.
    Pointer(PointerPhase::Down, Centre());
    Pointer(PointerPhase::Move, Centre() + glm::vec2(500, 0), 0, {500, 0});
    Pointer(PointerPhase::Move, Centre(), 0, {-500, 0});
    Pointer(PointerPhase::Up, Centre());
    EXPECT_EQ(clicks, 1);
    // A cancelled press (focus loss) never clicks.
    Pointer(PointerPhase::Down, Centre());
    // The cancel comes at the button's centre, where a release would have clicked, so only the
    // phase makes the difference.
    Pointer(PointerPhase::Cancel, Centre());
    EXPECT_EQ(clicks, 1);
    // Press clicks from code with no pointer involved and returns true when the click was taken.
    EXPECT_TRUE(b->Press());
    EXPECT_EQ(clicks, 2);
}

// The press picks the widget that owns the drag until release. Moves and the release go to the
// slider even when they happen over Other.
TEST_F(Pointers, TheDragStaysWithThePressedWidget) {
    auto* track = Widget<engine::Image>("Slider", root, {0, 0}, {400, 40});
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    auto* fill = Node("Fill", track->gameObject(), {0, 0}, {0, 0.5f}, {0, 0}, {0, 0})
                     ->GetComponent<engine::RectTransform>();
    // Both anchors lie on the left edge and span the full height, so the fill starts with no
    // width. The 400 measured later comes from the slider moving it.
    fill->SetAnchors({0, 0}, {0, 1});
    slider->fillRect = fill;
    slider->minValue = 0;
    slider->maxValue = 10;
    float reported = -1;
    slider->onValueChanged.AddListener([&](float v) { reported = v; });
    int otherClicks = 0;
    MakeButton("Other", root, {0, 300}, &otherClicks);

    Pointer(PointerPhase::Down, Centre() + glm::vec2(-100, 0));  // a quarter along
    // The track runs from -200 to 200, so -100 is (-100 + 200) / 400 = 0.25 of the way, which is
    // 2.5 on a range of 0 to 10.
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3f);
    EXPECT_NEAR(reported, 2.5f, 1e-3f);
    // Dragged over the other button and far beyond the track: still the slider's drag, clamped.
    Pointer(PointerPhase::Move, Centre() + glm::vec2(0, 300), 0, {100, 300});
    Pointer(PointerPhase::Move, Centre() + glm::vec2(900, 300), 0, {900, 0});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_NEAR(fill->rect().size.x, 400, 1e-3f);
    Pointer(PointerPhase::Up, Centre() + glm::vec2(0, 300));
    // The release is over Other, but the press was not, so it is no click there.
    EXPECT_EQ(otherClicks, 0);
    slider->wholeNumbers = true;
    // SetValue rounds as well as the drag path might: 3.4 becomes 3 once whole numbers are asked
    // for.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

TEST_F(Pointers, TogglesFlipAndGroupsKeepOneOn) {
    auto* a = Widget<engine::Image>("Low", root, {-200, 0}, {100, 100})
                  ->gameObject()
                  ->AddComponent<engine::Toggle>();
    auto* b = Widget<engine::Image>("High", root, {200, 0}, {100, 100})
                  ->gameObject()
                  ->AddComponent<engine::Toggle>();
    auto* check = Widget<engine::Image>("Check", a->gameObject(), {0, 0}, {50, 50});
    // The check mark lies over the middle of the toggle, right where the tap lands, so it must not
    // take the pointer itself.
    check->raycastTarget = false;
    a->graphic = check;
    int changes = 0;
    a->onValueChanged.AddListener([&](bool) { ++changes; });
    Tap(Centre() + glm::vec2(-200, 0));
    // Nothing has set the toggle before this tap, so going off shows that a new toggle starts on.
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(changes, 1);

    auto* group = root->AddComponent<engine::ToggleGroup>();
    // Exactly one toggle is on before both join, so the group starts in the state it has to keep.
    a->SetIsOn(true, false);
    b->SetIsOn(false, false);
    a->SetGroup(group);
    b->SetGroup(group);
    Tap(Centre() + glm::vec2(200, 0));
    // Switching High on switches Low off in the same tap; the group leaves no moment with both on
    // for the caller to tidy up.
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    Tap(Centre() + glm::vec2(200, 0));
    EXPECT_TRUE(b->isOn()) << "the only toggle on in a group cannot switch off";
}

// The stick's background is 200 units wide, so a full deflection is 100 units from its centre and
// the value is the offset divided by 100.
TEST_F(Pointers, StickReportsWithinUnitWhileDraggedAndZeroOnRelease) {
    auto* bg = Widget<engine::Image>("Stick", root, {-600, -200}, {200, 200});
    auto* stick = bg->gameObject()->AddComponent<engine::VirtualStick>();
    auto* knob = Node("Knob", bg->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
    knob->AddComponent<engine::Image>()->raycastTarget = false;
    stick->handle = knob->GetComponent<engine::RectTransform>();
    std::vector<glm::vec2> reports;
    stick->onValueChanged.AddListener([&](glm::vec2 v) { reports.push_back(v); });

    // The second pass shrinks the canvas to 1280 by 720. Offsets shrink with it, so 50 units are
    // about 33 pixels there and must still read 0.5.
    for (const float s : {1.0f, 2.0f / 3.0f}) {
        // The conversion to integers cuts off fractions, so the added half makes it round instead
        // of losing a pixel.
        Resize(glm::ivec2(glm::vec2(1920, 1080) * s + 0.5f));
        const glm::vec2 centre = Centre() + glm::vec2(-600, -200) * s;  // the same spot at either size
        // Cleared for each size, so the last report checked below belongs to this pass.
        reports.clear();
        Pointer(PointerPhase::Down, centre + glm::vec2(50, 0) * s);
        EXPECT_NEAR(stick->value().x, 0.5f, 1e-3f);
        EXPECT_NEAR(stick->value().y, 0.0f, 1e-3f);
        Pointer(PointerPhase::Move, centre + glm::vec2(0, 30) * s, 0, glm::vec2(-50, 30) * s);
        EXPECT_NEAR(stick->value().y, 0.3f, 1e-3f) << "a drag starts at once, without a threshold";
        Pointer(PointerPhase::Move, centre + glm::vec2(-400, 400) * s, 0, glm::vec2(-400, 370) * s);
        // The offset (-400, 400) is about 566 units long. The value is shortened to length 1 but
        // keeps its direction, left and up.
        EXPECT_NEAR(glm::length(stick->value()), 1.0f, 1e-4f);
        EXPECT_LT(stick->value().x, 0);
        EXPECT_GT(stick->value().y, 0);
        // The knob stops at the rim. Its position is in layout units, so the limit is 100 at both
        // canvas sizes.
        EXPECT_NEAR(glm::length(stick->handle->anchoredPosition()), 100.0f, 1e-2f);
        Pointer(PointerPhase::Up, centre + glm::vec2(-400, 400) * s);
        EXPECT_EQ(stick->value(), glm::vec2(0, 0));
        EXPECT_EQ(reports.back(), glm::vec2(0, 0));
        EXPECT_EQ(stick->handle->anchoredPosition(), glm::vec2(0, 0));
    }
}

// The area covers the right half of the layout and reports once per engine step, not once per
// pointer event.
TEST_F(Pointers, LookAreaReportsTheFramesDragWhileTouched) {
    auto* area = Widget<engine::Image>("Look", root, {480, 0}, {960, 1080});
    // Fully transparent, yet it must still catch pointers: being hit does not depend on alpha.
    area->color.a = 0;
    auto* look = area->gameObject()->AddComponent<engine::VirtualLookArea>();
    std::vector<glm::vec2> reports;
    look->onLook.AddListener([&](glm::vec2 v) { reports.push_back(v); });
    Resize({1280, 720});
    const glm::vec2 at = Centre() + glm::vec2(300, 0);
    eng.Step();
    EXPECT_TRUE(reports.empty()) << "an untouched area reports nothing";

    Pointer(PointerPhase::Down, at, 1);
    Pointer(PointerPhase::Move, at + glm::vec2(20, -10), 1, {20, -10});  // right and down the screen
    eng.Step();
    ASSERT_EQ(reports.size(), 1u);
    // Pixels to layout units (scale 2/3), y counted downwards.
    EXPECT_NEAR(reports[0].x, 30.0f, 1e-3f);
    EXPECT_NEAR(reports[0].y, 15.0f, 1e-3f);
    eng.Step();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], glm::vec2(0, 0)) << "a resting finger turns nothing";
    // The release itself reports nothing. The first step after it sends the closing zero, and the
    // second adds nothing, which leaves the count at 3.
    Pointer(PointerPhase::Up, at, 1);
    eng.Step();
    eng.Step();
    ASSERT_EQ(reports.size(), 3u) << "one zero report after the release, then silence";
    EXPECT_EQ(reports[2], glm::vec2(0, 0));
}

TEST_F(Pointers, HoldButtonsReportPressAndRelease) {
    auto* img = Widget<engine::Image>("Jump", root, {0, 0}, {100, 100});
    auto* hold = img->gameObject()->AddComponent<engine::HoldButton>();
    hold->feedInput = true;
    constexpr int kJump = 5;  // a game's action, fed only by the button here
    // The empty binding gives the action no key or mouse button, so only the hold button can make
    // it true.
    engine::Input::BindAction(kJump, "Jump", {});
    hold->action = kJump;
    std::vector<bool> states;
    hold->onChanged.AddListener([&](bool on) { states.push_back(on); });
    Pointer(PointerPhase::Down, Centre(), 2);
    EXPECT_TRUE(hold->pressed());
    // The action is read after the input frame is finished, which is when the button's held state
    // shows up in GetAction.
    engine::Input::Finish(1.0f / 60);
    EXPECT_TRUE(engine::Input::GetAction(kJump));
    // Released 400 units away, and the button still lets go. Otherwise a finger sliding off would
    // leave the action held.
    Pointer(PointerPhase::Up, Centre() + glm::vec2(400, 0), 2);
    EXPECT_FALSE(hold->pressed());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    engine::Input::ClearActions();
}

TEST_F(Pointers, AMouseClickOnAWidgetIsNoAttackButElsewhereItIs) {
    constexpr int kAttack = 0;
    engine::ActionBinding click;
    // With this flag a left click counts for the action only when no widget took it.
    click.freeLeftClick = true;
    engine::Input::BindAction(kAttack, "Attack", click);
    eng.AddSystem<engine::InputSystem>();
    eng.AddSystem<engine::UISystem>();
    int clicks = 0;
    MakeButton("B", root, {0, 0}, &clicks);
    auto mouse = [&](engine::InputEventType type, glm::vec2 ui) {
        engine::InputEvent e;
        e.type = type;
        // Queued events carry window coordinates, so the canvas position is converted first.
        e.position = ToWindow(ui);
        engine::Input::Queue(e);
    };
    mouse(engine::InputEventType::MouseDown, Centre());
    eng.Step();
    EXPECT_FALSE(engine::Input::GetActionDown(kAttack));
    mouse(engine::InputEventType::MouseUp, Centre());
    eng.Step();
    EXPECT_EQ(clicks, 1);
    // 400 units up is clear of the button. This press is never released, so the touch that follows
    // arrives while the mouse is still down.
    mouse(engine::InputEventType::MouseDown, Centre() + glm::vec2(0, 400));
    eng.Step();
    EXPECT_TRUE(engine::Input::GetActionDown(kAttack));
    // A touch tap on the button clicks it exactly once.
    engine::InputEvent t;
    t.type = engine::InputEventType::TouchDown;
    t.id = 77;
    t.position = ToWindow(Centre());
    engine::Input::Queue(t);
    // Press and release are queued with the same id and place and handled in one step, so a tap
    // shorter than a frame still counts once.
    t.type = engine::InputEventType::TouchUp;
    engine::Input::Queue(t);
    eng.Step();
    EXPECT_EQ(clicks, 2);
    engine::Input::ClearActions();
}

}  // namespace
