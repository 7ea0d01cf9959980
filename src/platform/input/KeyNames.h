#pragma once
// Names of keys and pad buttons: the stable ones a binding is stored by, and the short ones shown
// to the player.
//
// - Keys are stored by scancode: the USB HID usage id of the key's position (SDL's scancodes are
//   these numbers), so a binding survives a change of keyboard layout. 0 is no key.
// - Pad inputs are stored by SDL's game-controller names: "a", "b", "x", "y", "back", "guide",
//   "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft",
//   "dpright", and the triggers "lefttrigger", "righttrigger".
// - Labels are short, for a button prompt: "J", "Shift", "Space", "A", "LB", "LT", "View".
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/InputEvent.h"

namespace engine {

int ScancodeOf(Key key);
Key KeyFromScancode(int scancode);  // Key::Unknown for a key the game does not know

// A pad input a binding can hold: a button or a trigger.
struct PadInput {
    bool trigger = false;
    PadButton button = PadButton::South;
    PadAxis axis = PadAxis::LeftTrigger;  // LeftTrigger or RightTrigger when `trigger`
    bool operator==(const PadInput&) const = default;
};
std::string PadInputName(PadInput input);
std::optional<PadInput> PadInputFromName(std::string_view name);
inline PadInput PadButtonInput(PadButton b) { return {false, b, PadAxis::LeftTrigger}; }
inline PadInput PadTriggerInput(PadAxis a) { return {true, PadButton::South, a}; }

std::string KeyLabel(Key key);  // "" for Key::Unknown
std::string PadInputLabel(PadInput input);

}  // namespace engine
