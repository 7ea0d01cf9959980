/*
 * Translates keys and pad inputs into the identifiers bindings are stored by, back again, and into
 * prompt text. Both scancode directions read the same two tables, so a key added to either works
 * both ways. Pad names and labels are arrays indexed by the PadButton value, which ties their
 * order to the enum. The tables are constant and no state is kept, so calls can come in any order.
 */
#include "platform/input/KeyNames.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Scancodes (USB HID usage ids) of the keys that are not in a run of the table.
constexpr std::pair<Key, int> kSingles[] = {
    {Key::Num0, 39},        {Key::Enter, 40},        {Key::Escape, 41},     {Key::Backspace, 42},
    {Key::Tab, 43},         {Key::Space, 44},        {Key::Minus, 45},      {Key::Equals, 46},
    {Key::LeftBracket, 47}, {Key::RightBracket, 48}, {Key::Backslash, 49},  {Key::Semicolon, 51},
    {Key::Apostrophe, 52},  {Key::Backquote, 53},    {Key::Comma, 54},      {Key::Period, 55},
    {Key::Slash, 56},       {Key::CapsLock, 57},     {Key::Insert, 73},     {Key::Home, 74},
    {Key::PageUp, 75},      {Key::Delete, 76},       {Key::End, 77},        {Key::PageDown, 78},
    {Key::Right, 79},       {Key::Left, 80},         {Key::Down, 81},       {Key::Up, 82},
    {Key::Keypad0, 98},     {Key::LeftCtrl, 224},    {Key::LeftShift, 225}, {Key::LeftAlt, 226},
    {Key::RightCtrl, 228},  {Key::RightShift, 229},  {Key::RightAlt, 230},
};
// Runs: first key, first scancode, length.
struct Run {
    Key first;
    int scancode, count;
};
// Keys and scancodes must both rise by one across a run, so reordering the enum inside one would
// change stored codes. The digit run starts at Num1 because Num0 precedes it in the enum while its
// scancode, 39, follows Num9's 38; Keypad0 stands apart for the same reason.
constexpr Run kRuns[] = {{Key::A, 4, 26}, {Key::Num1, 30, 9}, {Key::F1, 58, 12}, {Key::Keypad1, 89, 9}};

// PadInputFromName compares against these same strings, so renaming one stops bindings stored
// under the old name from resolving.
constexpr std::array<const char*, 15> kButtonNames{"a",
                                                   "b",
                                                   "x",
                                                   "y",
                                                   "back",
                                                   "guide",
                                                   "start",
                                                   "leftstick",
                                                   "rightstick",
                                                   "leftshoulder",
                                                   "rightshoulder",
                                                   "dpup",
                                                   "dpdown",
                                                   "dpleft",
                                                   "dpright"};
// No lookup reads these back, so their wording can change without touching stored bindings.
constexpr std::array<const char*, 15> kButtonLabels{
    "A",  "B",  "X",  "Y",        "View",       "Guide",      "Menu",       "LS",
    "RS", "LB", "RB", "D-pad Up", "D-pad Down", "D-pad Left", "D-pad Right"};
}  // namespace

// Runs are tried first: Key::D lies 3 past Key::A, so it gives 4 + 3 = 7.
int ScancodeOf(Key key) {
    for (const Run& r : kRuns)
        if (int(key) >= int(r.first) && int(key) < int(r.first) + r.count)
            return r.scancode + (int(key) - int(r.first));
    for (auto [k, code] : kSingles)
        if (k == key) return code;
    // Neither table uses 0, so it marks Key::Unknown without clashing with a real key.
    return 0;
}

Key KeyFromScancode(int scancode) {
    // The upper bound is exclusive: 38 is 8 past 30 and gives Num9, while 39 misses the run and is
    // found in kSingles as Num0.
    for (const Run& r : kRuns)
        if (scancode >= r.scancode && scancode < r.scancode + r.count)
            return static_cast<Key>(int(r.first) + (scancode - r.scancode));
    // One way only: ScancodeOf gives 40 for Key::Enter, so 88 does not survive a round trip.
    if (scancode == 88) return Key::Enter;  // the keypad's Enter is Enter
    for (auto [k, code] : kSingles)
        if (code == scancode) return k;
    return Key::Unknown;
}

// For a trigger the button field is ignored, and an axis other than LeftTrigger reads as the right
// one. For a button the value indexes the table unchecked, so it must be a declared PadButton.
std::string PadInputName(PadInput input) {
    if (input.trigger) return input.axis == PadAxis::LeftTrigger ? "lefttrigger" : "righttrigger";
    return kButtonNames[size_t(input.button)];
}

std::optional<PadInput> PadInputFromName(std::string_view name) {
    if (name == "lefttrigger") return PadTriggerInput(PadAxis::LeftTrigger);
    if (name == "righttrigger") return PadTriggerInput(PadAxis::RightTrigger);
    for (size_t i = 0; i < kButtonNames.size(); ++i)
        if (name == kButtonNames[i]) return PadButtonInput(static_cast<PadButton>(i));
    // An empty result keeps an unknown name apart from South, the default button. Matching is
    // exact, so "A" ends here although "a" is South.
    return std::nullopt;
}

// The ranges rely on each group being contiguous in the enum: F10 is 9 past F1, and 9 + 1 gives
// "F10". A label cannot identify a key, since left and right modifiers share one.
std::string KeyLabel(Key k) {
    if (k >= Key::A && k <= Key::Z) return std::string(1, char('A' + (int(k) - int(Key::A))));
    if (k >= Key::Num0 && k <= Key::Num9) return std::string(1, char('0' + (int(k) - int(Key::Num0))));
    if (k >= Key::F1 && k <= Key::F12) return "F" + std::to_string(int(k) - int(Key::F1) + 1);
    if (k >= Key::Keypad0 && k <= Key::Keypad9) return "Num " + std::to_string(int(k) - int(Key::Keypad0));
    switch (k) {
        case Key::Up:
            return "↑";
        case Key::Down:
            return "↓";
        case Key::Left:
            return "←";
        case Key::Right:
            return "→";
        case Key::Space:
            return "Space";
        case Key::Enter:
            return "Enter";
        case Key::Escape:
            return "Esc";
        case Key::Tab:
            return "Tab";
        case Key::Backspace:
            return "Backspace";
        case Key::LeftShift:
        case Key::RightShift:
            return "Shift";
        case Key::LeftCtrl:
        case Key::RightCtrl:
            return "Ctrl";
        case Key::LeftAlt:
        case Key::RightAlt:
            return "Alt";
        case Key::Backquote:
            return "`";
        case Key::Minus:
            return "-";
        case Key::Equals:
            return "=";
        case Key::LeftBracket:
            return "[";
        case Key::RightBracket:
            return "]";
        case Key::Backslash:
            return "\\";
        case Key::Semicolon:
            return ";";
        case Key::Apostrophe:
            return "'";
        case Key::Comma:
            return ",";
        case Key::Period:
            return ".";
        case Key::Slash:
            return "/";
        case Key::CapsLock:
            return "Caps";
        case Key::Insert:
            return "Ins";
        case Key::Delete:
            return "Del";
        case Key::Home:
            return "Home";
        case Key::End:
            return "End";
        case Key::PageUp:
            return "PgUp";
        case Key::PageDown:
            return "PgDn";
        default:
            return "";
    }
}

std::string PadInputLabel(PadInput input) {
    if (input.trigger) return input.axis == PadAxis::LeftTrigger ? "LT" : "RT";
    return kButtonLabels[size_t(input.button)];
}

}  // namespace engine
