#pragma once
// Device events as the window delivers them, free of SDL types. The window backend translates its
// native events into these, once per frame, before anything else of the frame runs; the input system
// turns them into the game's input record and the UI's pointer events.
//
// Coordinates are drawable pixels (high-DPI aware), origin top-left. Touch positions are converted
// from SDL's normalised 0..1 into the same pixels. Mouse events that SDL synthesises from touches are
// not delivered (each tap arrives once, as a touch).
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace engine {

// clang-format off
enum class InputEventType : std::uint8_t {
    KeyDown, KeyUp, TextInput,
    MouseDown, MouseUp, MouseMove, MouseWheel,
    TouchDown, TouchUp, TouchMove,
    PadAdded, PadRemoved, PadButtonDown, PadButtonUp, PadAxis,
    FocusLost, FocusGained, Resized, Quit,
};

// Keys by name, layout-independent where it matters (WASD by physical position).
enum class Key : std::uint16_t {
    Unknown, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right, Space, Enter, Escape, Tab, Backspace, LeftShift, RightShift, LeftCtrl,
    RightCtrl, LeftAlt, RightAlt, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Backquote,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Comma, Period, Slash,
    CapsLock, Insert, Delete, Home, End, PageUp, PageDown,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
};
inline constexpr Key kLastKey = Key::Keypad9;
// clang-format on

enum class MouseButton : std::uint8_t { Left, Middle, Right };

// Gamepad buttons and axes (SDL game controller layout).
// clang-format off
enum class PadButton : std::uint8_t {
    South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};
// clang-format on
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

struct InputEvent {
    InputEventType type{};
    Key key = Key::Unknown;
    bool repeat = false;  // key auto-repeat
    bool alt = false, ctrl = false, shift = false;
    MouseButton button = MouseButton::Left;
    PadButton padButton = PadButton::South;
    PadAxis padAxis = PadAxis::LeftX;
    float axisValue = 0;       // -1..1 (triggers 0..1)
    std::int64_t id = 0;       // finger id for touches, pad instance id for pads
    glm::vec2 position{0, 0};  // pointer position in pixels
    glm::vec2 delta{0, 0};     // pointer motion in pixels, or wheel steps
    glm::ivec2 size{0, 0};     // Resized: new drawable size
    std::string text;          // TextInput (UTF-8)
};

}  // namespace engine
