/*
 * Checks that closing requests go to the panel opened last, whether they come from a queued key
 * event, CloseTop or Escape. Open panels form a stack shared by the whole process, and the menu
 * opener runs only when that stack is empty. Input is shared too, so each test resets it at the
 * end.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EscapeCloser.h"

using namespace engine;

TEST(EscapeCloser, EscClosesThePanelOpenedLast) {
    Engine engine;
    GameObject* settings = GameObject::Create("Settings");
    settings->AddComponent<EscapeCloser>();
    GameObject* popup = GameObject::Create("Popup");
    int popupClosed = 0;
    popup->AddComponent<EscapeCloser>()->close = [&] {
        ++popupClosed;
        popup->SetActive(false);
    };
    InputEvent esc;
    esc.type = InputEventType::KeyDown;
    esc.key = Key::Escape;
    Input::Queue(esc);
    engine.Step(1);
    Input::RunFrame(1.0f / 60);
    EXPECT_EQ(popupClosed, 1);
    EXPECT_TRUE(settings->activeSelf());
    // Settings has no close callback, so closing it simply deactivates its object.
    EXPECT_TRUE(EscapeCloser::CloseTop());
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_FALSE(EscapeCloser::CloseTop());
    // Reopening puts it on top again.
    settings->SetActive(true);
    EXPECT_TRUE(EscapeCloser::CloseTop());
    EXPECT_FALSE(settings->activeSelf());
    Input::Reset();
}

TEST(EscapeCloser, EscAndStartOpenTheMenuOnlyWhenNothingIsOpen) {
    Engine engine;
    GameObject* holder = GameObject::Create("Menu");
    GameObject* panel = GameObject::Create("Settings");
    panel->AddComponent<EscapeCloser>();
    int opened = 0;
    // The argument of Escape below says whether the button may open the menu: true for Esc and
    // Start, false for B.
    EscapeCloser::SetMenuOpener(Ref<Object>(holder), [&] { ++opened; });
    EscapeCloser::Escape(true);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(opened, 0) << "Esc closed the panel and did nothing more";
    EscapeCloser::Escape(false);
    EXPECT_EQ(opened, 0) << "B never opens the menu";
    EscapeCloser::Escape(true);
    EXPECT_EQ(opened, 1);
    // The opener ends with its owner (the scene that set it).
    GameObject::Destroy(holder);
    // Destruction takes effect during the step, after which the opener's owner is gone.
    engine.Step(1);
    EscapeCloser::Escape(true);
    EXPECT_EQ(opened, 1);
    Input::Reset();
}
