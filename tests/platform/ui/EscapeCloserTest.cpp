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
    EXPECT_TRUE(EscapeCloser::CloseTop());
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_FALSE(EscapeCloser::CloseTop());
    // Reopening puts it on top again.
    settings->SetActive(true);
    EXPECT_TRUE(EscapeCloser::CloseTop());
    EXPECT_FALSE(settings->activeSelf());
    Input::Reset();
}
