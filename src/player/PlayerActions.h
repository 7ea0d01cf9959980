#pragma once
// The beast's action buttons by input action, so that a key, a pad button, a tap on the on-screen
// button and the console's `press` all reach the same operation and are refused the same way.
//
// Contract
// - Bind(action, press) makes `press` the operation of `action` (the on-screen button's press, which
//   returns false when the button is hidden or disabled). Binding again replaces it; Unbind(owner)
//   forgets every binding made with that owner.
// - Press(action) runs the bound operation; false when there is none or it refused.
// - Poll() presses every action that a keyboard, mouse or pad started this frame (the input system's
//   action edges); the beast's controller calls it once a frame.
// - Names (for the console): "Attack", "Eat", "Skill", "Run", "Evolve", "Jump", "Interact", "Back".
#include <functional>
#include <optional>
#include <string_view>

#include "core/Action.h"

class PlayerActions {
  public:
    PlayerActions() = delete;
    using Press = std::function<bool()>;
    static void Bind(Action action, const void* owner, Press press);
    static void Unbind(const void* owner);
    static bool PressAction(Action action);
    static bool IsBound(Action action);
    static void Poll();
    static std::optional<Action> FromName(std::string_view name);
    static std::string_view NameOf(Action action);
};
