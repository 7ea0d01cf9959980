/*
 * Each update turns the last used input device into a short label for the action, writes it to the
 * Text on the same object and lets an empty label hide the backing.
 */
#include "player/ButtonGlyph.h"

#include <string>

#include "core/ActionBindings.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

std::string ButtonGlyph::Prompt(Action action) {
    // The first key or pad input of the player's own bindings (what the controls screen shows).
    switch (engine::Input::lastDevice()) {
        case engine::InputDevice::KeyboardMouse:
            return ActionBindings::KeyLabel(action);
        case engine::InputDevice::Gamepad:
            return ActionBindings::PadLabel(action);
        case engine::InputDevice::Touch:
            return "";
    }
    return "";
}

void ButtonGlyph::Update() {
    const std::string prompt = Prompt(action);
    if (auto* text = GetComponent<engine::Text>()) {
        // Text and active state are set only when they differ, so a frame with an unchanged prompt
        // sets nothing.
        if (text->text() != prompt) text->SetText(prompt);
    }
    if (engine::GameObject* b = backing.get()) {
        if (b->activeSelf() != !prompt.empty()) b->SetActive(!prompt.empty());
    }
}
