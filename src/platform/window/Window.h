#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context, and the device events it receives.
//
// Contract
// - Open() creates the window and makes its GL context current on the calling (main) thread. Without
//   a display it fails with a one-line message that points at --headless; the caller prints it and
//   exits non-zero. SDL_VIDEODRIVER=offscreen (Mesa EGL) and Xvfb both work.
// - The window is resizable and high-DPI aware: everything the renderer and the input see is in
//   drawable pixels (DrawableSize()), not window units.
// - F11 and Alt+Enter toggle full screen inside PollEvents (the key events are still delivered).
// - Present() swaps buffers, then applies the frame cap (DisplaySettings::TargetFrameRate) and any new
//   resolution request (DisplaySettings::SetResolution). At most kMaxFramesInFlight frames are queued
//   on the driver: Present() waits for the GPU to finish the frame before that many, on every driver.
// - Only one window exists at a time; Current() is it (null in headless runs).
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

struct WindowSettings {
    std::string title = "Game";
    int width = 1280, height = 720;  // window units
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests and benchmarks that never show the window
};

class Window {
  public:
    static constexpr std::size_t kMaxFramesInFlight = 2;
    // Returns null and sets `error` (one line) when no window or GL 3.3 context can be made.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    static Window* Current();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Appends this frame's device events in arrival order. Touch-synthesised mouse events are dropped;
    // a pad is opened when it is added and closed when it is removed.
    void PollEvents(std::vector<InputEvent>& out);
    // Shows the back buffer; waits for the frame cap.
    void Present();

    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    void ToggleFullscreen();
    void SetVsync(bool on);
    void SetTitle(const std::string& title);
    // Relative mouse mode for view dragging; the window releases it by itself when focus is lost.
    void SetMouseCaptured(bool captured);
    bool HasFocus() const;
    // True once the user asked to close the window (a Quit event was delivered).
    bool CloseRequested() const;

    struct Impl;

  private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
