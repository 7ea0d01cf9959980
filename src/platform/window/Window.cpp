/*
 * Owns the SDL window, its OpenGL context and the open game controllers, and connects them to the
 * engine. Open checks for a display, starts SDL and creates the window and context; a failure on
 * the way returns null with a message and releases what was made so far. PollEvents translates SDL
 * events into engine events with positions in drawable pixels. Present shows the frame, limits how
 * many frames wait on the GPU, applies a requested resolution and then holds the target frame
 * rate. One window can exist at a time.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>

#include "platform/input/KeyNames.h"
#include "platform/render/DisplaySettings.h"

namespace engine {
namespace {

// Does not own the window; it is set by Open and cleared by the destructor.
Window* gCurrent = nullptr;

MouseButton ButtonFromSdl(Uint8 b) {
    if (b == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (b == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return MouseButton::Left;
}

// Maps the face buttons by position, so SDL's A is South. Returns false and leaves `out` untouched
// for buttons the engine has no name for.
bool PadButtonFromSdl(Uint8 b, PadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = PadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = PadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = PadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = PadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = PadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            out = PadButton::Guide;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            out = PadButton::LeftStick;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            out = PadButton::RightStick;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = PadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = PadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = PadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = PadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = PadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = PadButton::DpadRight;
            return true;
        default:
            return false;
    }
}

// Works like the button mapping. The directions stay as SDL gives them, so a stick's y grows
// downwards.
bool PadAxisFromSdl(Uint8 a, PadAxis& out) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            out = PadAxis::LeftX;
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            out = PadAxis::LeftY;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            out = PadAxis::RightX;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            out = PadAxis::RightY;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            out = PadAxis::LeftTrigger;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            out = PadAxis::RightTrigger;
            return true;
        default:
            return false;
    }
}

// Each KMOD mask covers both the left and the right key.
void SetModifiers(InputEvent& e, Uint16 mod) {
    e.alt = (mod & KMOD_ALT) != 0;
    e.ctrl = (mod & KMOD_CTRL) != 0;
    e.shift = (mod & KMOD_SHIFT) != 0;
}

}  // namespace

// Holds the SDL and OpenGL resources. Its destructor releases whatever has been created, so Open
// can simply return when a step fails.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Keyed by instance id, which stays with a pad while it is connected, unlike its device index.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    bool closeRequested = false;
    bool focused = true;
    // The last resolution request dealt with; a different value means a new one has been made.
    unsigned appliedResolution = 0;
    // The time the last frame counts as shown, in performance counter ticks; the frame limiter
    // measures from it.
    Uint64 lastPresent = 0;
    // One fence per presented frame. Drivers with no swap throttle of their own (SDL's offscreen
    // driver on llvmpipe) otherwise queue frames without limit: memory grows by gigabytes and a frame
    // is shown seconds after it was drawn.
    std::deque<GLsync> framesInFlight;

    // The order matters: fences need the context current, pads must close before their subsystem
    // quits, and the context goes before its window.
    ~Impl() {
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            for (GLsync fence : framesInFlight) glDeleteSync(fence);
        }
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    // Window units to drawable pixels (they differ on high-DPI screens).
    glm::vec2 PixelScale() const {
        // An 800 wide window with a 1600 wide drawable gives 2. The starting values and the checks
        // for zero keep the scale at 1 when no size is known.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return {ww > 0 ? float(dw) / float(ww) : 1.0f, wh > 0 ? float(dh) / float(wh) : 1.0f};
    }

    void ApplyResolutionRequest() {
        if (appliedResolution == DisplaySettings::ResolutionRequest()) return;
        // Recorded before the fullscreen test below, so a request made in fullscreen is dropped,
        // not applied later when the player returns to a window.
        appliedResolution = DisplaySettings::ResolutionRequest();
        glm::ivec2 size = DisplaySettings::Resolution();
        // The game's presets ask for a phone's full screen; on the desktop the window mode stays the
        // player's, and a window the player sized keeps its size unless a windowed size was asked.
        if (DisplaySettings::Fullscreen() || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) return;
        // A window larger than the desktop would hang off the screen; keep it inside.
        SDL_Rect usable;
        // SDL gives a negative index when it cannot tell the display; the first display is used
        // then.
        if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) == 0 &&
            usable.w > 0 && usable.h > 0) {
            // One factor for both sides keeps the shape, and the 1 prevents enlarging: 2400x1080
            // on a usable 1920x1040 fits by 0.8 and becomes 1920x864.
            float fit = std::min({1.0f, float(usable.w) / size.x, float(usable.h) / size.y});
            size = glm::ivec2(glm::vec2(size) * fit);
        }
        SDL_SetWindowSize(window, size.x, size.y);
    }
};

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    // Refused here because the current-window pointer can name only one window.
    if (gCurrent) {
        error = "a window is already open";
        return nullptr;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset.
    bool noDisplay = (!display || !*display) && (!wayland || !*wayland);
    // A driver named in SDL_VIDEODRIVER passes this check, since one such as offscreen needs no
    // display.
    if (noDisplay && (!driver || !*driver)) {
        error =
            "no display found (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless to play without a "
            "window";
        return nullptr;
    }
    // Each tap must reach the game once, as a touch: no mouse events made from touches, no touches
    // made from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Leaves high-DPI drawables on, which is why mouse positions must be scaled in PollEvents.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot open the display (") + SDL_GetError() +
                "); run with --headless to play without a window";
        return nullptr;
    }
    // Created only after SDL has started, because its destructor quits the same subsystems; from
    // here on every early return is balanced.
    auto impl = std::make_unique<Impl>();
    // The attributes must be set before the window is created, since its pixel format is chosen
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn into a picture of its own, so the screen needs no depth: without one,
    // llvmpipe fills the screen-wide copy and the UI's quads by its fast path.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // The desktop variant keeps the monitor's own video mode and covers the screen.
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, settings.width), std::max(1, settings.height), flags);
    if (!impl->window) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // The swap interval belongs to the current context, so this must follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // Marks requests made before the window existed as done; the size in the settings decides how
    // it opens.
    impl->appliedResolution = DisplaySettings::ResolutionRequest();
    impl->lastPresent = SDL_GetPerformanceCounter();
    auto window = std::unique_ptr<Window>(new Window(std::move(impl)));
    gCurrent = window.get();
    return window;
}

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

Window::~Window() {
    // Runs before the members are destroyed, so Current() no longer returns this window while SDL
    // shuts down.
    if (gCurrent == this) gCurrent = nullptr;
}

Window* Window::Current() { return gCurrent; }

// Appends to `out` without clearing it and empties SDL's queue. Events the engine has no use for
// are dropped.
void Window::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event ev;
    // Mouse events come in window units and need the scale; finger events come as fractions from 0
    // to 1 and need the drawable size. On a 1600 wide drawable behind an 800 wide window, mouse x
    // 400 and finger x 0.5 both become 800.
    const glm::vec2 scale = _impl->PixelScale();
    const glm::vec2 drawable = glm::vec2(DrawableSize());
    while (SDL_PollEvent(&ev)) {
        InputEvent e;
        switch (ev.type) {
            case SDL_QUIT:
                // Only noted here; closing is left to whoever reads CloseRequested or the Quit
                // event.
                _impl->closeRequested = true;
                e.type = InputEventType::Quit;
                out.push_back(e);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                e.type = ev.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
                e.key = KeyFromScancode(int(ev.key.keysym.scancode));
                e.repeat = ev.key.repeat != 0;
                SetModifiers(e, ev.key.keysym.mod);
                // F11 and Alt+Enter switch fullscreen. Repeats are ignored so that holding the key
                // does not flip back and forth, and the key event is still passed on.
                if (e.type == InputEventType::KeyDown && !e.repeat &&
                    (e.key == Key::F11 || (e.key == Key::Enter && e.alt)))
                    ToggleFullscreen();
                out.push_back(e);
                break;
            }
            case SDL_TEXTINPUT:
                e.type = InputEventType::TextInput;
                e.text = ev.text.text;
                out.push_back(e);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as a mouse with this id. The finger events already
                // carry them, so a tap would otherwise arrive twice.
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;
                e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
                e.button = ButtonFromSdl(ev.button.button);
                e.position = glm::vec2(ev.button.x, ev.button.y) * scale;
                // SDL's mouse button events carry no modifier keys, so the current state is asked
                // for.
                SetModifiers(e, SDL_GetModState());
                out.push_back(e);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                e.type = InputEventType::MouseMove;
                e.position = glm::vec2(ev.motion.x, ev.motion.y) * scale;
                e.delta = glm::vec2(ev.motion.xrel, ev.motion.yrel) * scale;
                out.push_back(e);
                break;
            case SDL_MOUSEWHEEL:
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                e.type = InputEventType::MouseWheel;
                e.delta = {float(ev.wheel.x), float(ev.wheel.y)};
                // With a flipped wheel SDL reports opposite signs; turning them back gives one
                // meaning for both settings.
                if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.delta = -e.delta;
                out.push_back(e);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                e.type = ev.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                         : ev.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                   : InputEventType::TouchMove;
                e.id = static_cast<std::int64_t>(ev.tfinger.fingerId);
                e.position = glm::vec2(ev.tfinger.x, ev.tfinger.y) * drawable;
                e.delta = glm::vec2(ev.tfinger.dx, ev.tfinger.dy) * drawable;
                out.push_back(e);
                break;
            case SDL_CONTROLLERDEVICEADDED: {
                // `which` is a device index here, but an instance id in every later pad event.
                SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
                if (!pad) break;
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (_impl->pads.count(id)) {
                    // Opening a pad again adds a reference to the same controller, and this close
                    // gives it back.
                    SDL_GameControllerClose(pad);  // already open (devices present at start come twice)
                    break;
                }
                _impl->pads[id] = pad;
                e.type = InputEventType::PadAdded;
                e.id = id;
                e.text = SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "";
                out.push_back(e);
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = _impl->pads.find(ev.cdevice.which);
                // A pad that never opened was never announced, so its removal is not reported
                // either.
                if (it == _impl->pads.end()) break;
                SDL_GameControllerClose(it->second);
                _impl->pads.erase(it);
                e.type = InputEventType::PadRemoved;
                e.id = ev.cdevice.which;
                out.push_back(e);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // Buttons without an engine name are skipped before an event is made.
                if (!PadButtonFromSdl(ev.cbutton.button, e.padButton)) break;
                e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::PadButtonDown
                                                             : InputEventType::PadButtonUp;
                e.id = ev.cbutton.which;
                out.push_back(e);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (!PadAxisFromSdl(ev.caxis.axis, e.padAxis)) break;
                e.type = InputEventType::PadAxis;
                e.id = ev.caxis.which;
                // SDL's range is uneven: -32768 / 32767 falls just below -1 and is clamped.
                // Triggers report from 0 upwards, so they end up in 0 to 1.
                e.axisValue = std::clamp(float(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
                out.push_back(e);
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    _impl->focused = false;
                    SetMouseCaptured(false);  // never keep the mouse of a window the player left
                    e.type = InputEventType::FocusLost;
                    out.push_back(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    _impl->focused = true;
                    e.type = InputEventType::FocusGained;
                    out.push_back(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // SIZE_CHANGED comes for resizes by the player and by the program alike, so
                    // ApplyResolutionRequest is reported too. The size sent is in drawable pixels.
                    e.type = InputEventType::Resized;
                    e.size = DrawableSize();
                    out.push_back(e);
                }
                break;
            default:
                break;
        }
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(_impl->window);
    // Placed after the swap, so the fence is passed once the GPU has finished this frame's
    // commands.
    _impl->framesInFlight.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    // Waits for the oldest frame only when too many are queued, so the CPU can still work ahead by
    // up to kMaxFramesInFlight frames.
    while (_impl->framesInFlight.size() > kMaxFramesInFlight) {
        GLsync oldest = _impl->framesInFlight.front();
        _impl->framesInFlight.pop_front();
        // Waits in one-second slices so a lost context cannot hang the game for ever.
        for (int tries = 0; tries < 5; ++tries) {
            // The flush bit makes sure the fence has reached the GPU, as waiting on one still in
            // the command buffer might never end. Any result but a timeout, an error included,
            // ends the wait, and five slices are the limit.
            const GLenum r = glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000ull);
            if (r != GL_TIMEOUT_EXPIRED) break;
        }
        glDeleteSync(oldest);
    }
    // Done after the swap, so the size changes between frames and not during drawing.
    _impl->ApplyResolutionRequest();
    const int fps = DisplaySettings::TargetFrameRate();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    // Zero or less means no limit; the time is still recorded so a limit set later starts from a
    // recent frame.
    if (fps > 0) {
        const Uint64 frame = freq / Uint64(fps);
        // Counted from the previous due time, not from now, so small delays do not add up. After
        // the loop `now` is at least `due`, which keeps the unsigned difference below from
        // wrapping.
        const Uint64 due = _impl->lastPresent + frame;
        Uint64 now = SDL_GetPerformanceCounter();
        // Sleep most of the wait, then spin the last millisecond: SDL_Delay is coarse.
        while (now < due) {
            const Uint64 left = due - now;
            // Whole milliseconds, less one: with 16.6 ms left it sleeps for 15. Below 2 ms it no
            // longer sleeps and the loop spins.
            if (left * 1000 / freq > 1) SDL_Delay(Uint32(left * 1000 / freq - 1));
            now = SDL_GetPerformanceCounter();
        }
        // A long frame must not make the next ones rush to catch up.
        _impl->lastPresent = (now - due > frame) ? now : due;
    } else {
        _impl->lastPresent = SDL_GetPerformanceCounter();
    }
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    // Never less than 1x1, so a caller can divide by either side.
    return {std::max(1, w), std::max(1, h)};
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    // In window units, which differ from DrawableSize on high-DPI screens, and without its lower
    // limit of 1.
    SDL_GetWindowSize(_impl->window, &w, &h);
    return {w, h};
}

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::IsFullscreen() const {
    // The desktop flag includes the bit of plain fullscreen, so this is true in either mode.
    return (SDL_GetWindowFlags(_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

void Window::SetVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(_impl->window, title.c_str()); }

void Window::SetMouseCaptured(bool captured) {
    // Relative mode hides the cursor and keeps reporting motion at the screen's edge; the grab
    // holds the mouse to this window. Both are switched together so that releasing frees it
    // completely.
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(_impl->window, captured ? SDL_TRUE : SDL_FALSE);
}

bool Window::HasFocus() const { return _impl->focused; }

bool Window::CloseRequested() const { return _impl->closeRequested; }

}  // namespace engine
