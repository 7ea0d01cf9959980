#include "player/ButtonGlyph.h"

#include <string>

#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace {
std::string KeyName(engine::Key k) {
    using engine::Key;
    if (k >= Key::A && k <= Key::Z) return std::string(1, char('A' + (int(k) - int(Key::A))));
    if (k >= Key::Num0 && k <= Key::Num9) return std::string(1, char('0' + (int(k) - int(Key::Num0))));
    switch (k) {
        case Key::Space:
            return "Space";
        case Key::LeftShift:
        case Key::RightShift:
            return "Shift";
        case Key::Enter:
            return "Enter";
        case Key::Escape:
            return "Esc";
        case Key::Tab:
            return "Tab";
        default:
            return "";
    }
}

std::string PadName(engine::PadButton b) {
    using engine::PadButton;
    switch (b) {
        case PadButton::South:
            return "A";
        case PadButton::East:
            return "B";
        case PadButton::West:
            return "X";
        case PadButton::North:
            return "Y";
        case PadButton::Back:
            return "View";
        case PadButton::Start:
            return "Menu";
        case PadButton::LeftShoulder:
            return "LB";
        case PadButton::RightShoulder:
            return "RB";
        case PadButton::LeftStick:
            return "LS";
        case PadButton::RightStick:
            return "RS";
        default:
            return "";
    }
}
}  // namespace

std::string ButtonGlyph::Prompt(Action action) {
    const engine::ActionBinding& b = engine::Input::BindingOf(action);
    switch (engine::Input::lastDevice()) {
        case engine::InputDevice::KeyboardMouse:
            for (engine::Key k : b.keys)
                if (std::string n = KeyName(k); !n.empty()) return n;
            return "";
        case engine::InputDevice::Gamepad:
            for (engine::PadButton p : b.padButtons)
                if (std::string n = PadName(p); !n.empty()) return n;
            if (!b.padTriggers.empty())
                return b.padTriggers.front() == engine::PadAxis::LeftTrigger ? "LT" : "RT";
            return "";
        case engine::InputDevice::Touch:
            return "";
    }
    return "";
}

void ButtonGlyph::Update() {
    const std::string prompt = Prompt(action);
    if (auto* text = GetComponent<engine::Text>()) {
        if (text->text() != prompt) text->SetText(prompt);
    }
    if (engine::GameObject* b = backing.get()) {
        if (b->activeSelf() != !prompt.empty()) b->SetActive(!prompt.empty());
    }
}
