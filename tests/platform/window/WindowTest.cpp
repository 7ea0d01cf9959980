// The window's translation of SDL events into device events, and opening without a display.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/render/DisplaySettings.h"
#include "platform/window/Window.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;

// Gives each test a hidden window of its own. Tests queue hand-made SDL events with Push and read
// the translation with Poll, so they cover the path from SDL's queue to InputEvent without a
// keyboard, mouse or screen to touch.
class WindowEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::WindowSettings ws;
        ws.width = 320;
        ws.height = 240;
        ws.hidden = true;
        std::string error;
        window_ = engine::Window::Open(ws, error);
        // A skip raised in SetUp also keeps the test body from running, so the bodies use window_
        // without a null check.
        if (!window_) GTEST_SKIP() << "no window can be opened here (" << error << ")";
        // Opening a window queues events of its own. They are emptied here, because the tests
        // count exactly what comes out of the next poll.
        std::vector<InputEvent> drain;
        window_->PollEvents(drain);
    }
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> out;
        window_->PollEvents(out);
        return out;
    }
    // SDL copies the event into its queue, so a test may change one struct and push it again.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    std::unique_ptr<engine::Window> window_;
};

TEST_F(WindowEvents, KeysArriveByPhysicalPositionWithModifiers) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // Only the scancode is filled in and the layout-dependent keysym.sym stays 0, so a translation
    // that read the symbol would not yield W.
    e.key.keysym.scancode = SDL_SCANCODE_W;
    e.key.keysym.mod = KMOD_LSHIFT;
    Push(e);
    e.type = SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.mod = 0;
    Push(e);
    auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEventType::KeyDown);
    EXPECT_EQ(events[0].key, engine::Key::W);
    EXPECT_TRUE(events[0].shift);
    EXPECT_EQ(events[1].type, InputEventType::KeyUp);
    EXPECT_EQ(events[1].key, engine::Key::Escape);
}

TEST_F(WindowEvents, TouchesAreInPixelsAndTouchMadeMouseEventsAreDropped) {
    const glm::ivec2 size = window_->DrawableSize();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 42;
    // SDL gives finger positions as fractions of the window. With a drawable 320 by 240 pixels,
    // (0.25, 0.5) must arrive as (80, 120).
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    Push(e);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;  // what SDL makes of the same tap
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    Push(m);
    m.button.which = 0;  // a real mouse
    m.button.x = 10;
    m.button.y = 20;
    m.button.button = SDL_BUTTON_RIGHT;
    Push(m);
    auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEventType::TouchDown);
    EXPECT_EQ(events[0].id, 42);
    EXPECT_FLOAT_EQ(events[0].position.x, 0.25f * size.x);
    EXPECT_FLOAT_EQ(events[0].position.y, 0.5f * size.y);
    EXPECT_EQ(events[1].type, InputEventType::MouseDown);
    EXPECT_EQ(events[1].button, engine::MouseButton::Right);
    // SDL reports the mouse in window units, while events carry drawable pixels. Where the
    // drawable is twice as wide as the window, x = 10 becomes 20.
    const glm::vec2 scale = glm::vec2(size) / glm::vec2(window_->WindowSize());
    EXPECT_FLOAT_EQ(events[1].position.x, 10 * scale.x);
}

TEST_F(WindowEvents, FullscreenTogglesOnF11AndAltEnter) {
    const bool before = window_->IsFullscreen();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    Push(e);
    auto events = Poll();
    ASSERT_EQ(events.size(), 1u);  // still delivered
    EXPECT_EQ(window_->IsFullscreen(), !before);
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    Push(e);
    Poll();
    EXPECT_EQ(window_->IsFullscreen(), before);
    e.key.keysym.mod = 0;  // Enter alone does nothing to the window
    Push(e);
    Poll();
    EXPECT_EQ(window_->IsFullscreen(), before);
}

TEST_F(WindowEvents, ResolutionRequestsNeverSwitchTheWindowMode) {
    using engine::DisplaySettings;
    ASSERT_FALSE(window_->IsFullscreen());
    const glm::ivec2 before = window_->WindowSize();
    DisplaySettings::SetResolution(1600, 720, true);  // a quality preset written for a phone
    // The request goes to DisplaySettings and not to the window, so a Present comes before the
    // checks to let the window take it up.
    window_->Present();
    EXPECT_FALSE(window_->IsFullscreen()) << "a preset switched the window to full screen";
    EXPECT_EQ(window_->WindowSize(), before) << "a full-screen request resized the player's window";
    DisplaySettings::SetResolution(300, 200, false);
    window_->Present();
    EXPECT_FALSE(window_->IsFullscreen());
    EXPECT_EQ(window_->WindowSize(), glm::ivec2(300, 200));
    window_->SetFullscreen(true);  // the player's choice
    // Full screen may be refused by the video driver, so the state reached is read back, and the
    // check below asks only that the windowed request leaves it alone.
    const bool fullscreen = window_->IsFullscreen();
    DisplaySettings::SetResolution(320, 240, false);
    window_->Present();
    EXPECT_EQ(window_->IsFullscreen(), fullscreen) << "a windowed request left the player's full screen";
    window_->SetFullscreen(false);
    DisplaySettings::SetResolution(1280, 720, false);
}

TEST_F(WindowEvents, QuitAndUnknownPadsAreHandled) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;  // a pad never opened: nothing to report
    e.cdevice.which = 12345;
    Push(e);
    e = {};
    e.type = SDL_QUIT;
    Push(e);
    // Both events are polled together: the removal must add nothing, leaving the quit as the
    // single result.
    auto events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::Quit);
    EXPECT_TRUE(window_->CloseRequested());
}

TEST(WindowOpen, WithoutADisplayItSaysSoAndPointsAtHeadless) {
    auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        // The text is copied because getenv's pointer may not survive unsetenv. The optional keeps
        // an unset variable apart from one set to an empty string.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto driver = keep("SDL_VIDEODRIVER"), display = keep("DISPLAY"), wayland = keep("WAYLAND_DISPLAY");
    // A driver named here, such as SDL's dummy one, can open a window with no display at all, so
    // it is cleared along with the two display variables.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    auto window = engine::Window::Open({}, error);
    // The environment belongs to the whole process, so later tests need it back to open their
    // windows. A variable that was unset at the start stays unset.
    if (driver) setenv("SDL_VIDEODRIVER", driver->c_str(), 1);
    if (display) setenv("DISPLAY", display->c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(error,
              "no display found (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless to play without "
              "a window");
}

}  // namespace
