#pragma once
// ActionBindings: the player's own bindings of the game's actions, kept in the preference store.
//
// Contract
// - Each listed action has an ordered list of keys and one of pad inputs; the first of each is its
//   binding as the controls screen and the button prompts show it, the rest are the defaults' extra
//   ways (the arrow keys beside W A S D, the right trigger beside X). Attack also keeps the free left
//   click, and the left stick always moves; Back (Esc, B, Start) cannot be rebound.
// - Keys: "Bind.<Action>.Keys" (string, scancodes joined by ","), "Bind.<Action>.Pad" (string,
//   SDL game-controller names joined by ","), for example "Bind.Jump.Keys" = "44" and
//   "Bind.Attack.Pad" = "x,righttrigger". An action without keys has its defaults; an unreadable
//   entry is skipped (the default stays).
// - Rebind puts the new key (or pad input) first in the action's list and stores every list it
//   changed. A key already bound to another listed action moves: when it was that action's first,
//   the two swap (it gets the rebound action's old first); when it was one of its extras, that
//   action just loses it. Esc, the pad's B and Start are refused.
// - ResetToDefaults puts every listed action back to its defaults and stores them.
// - LoadStored (at set-up, and after the store changed under the game) gives the input system the
//   defaults overridden by what is stored.
#include <span>
#include <string>
#include <vector>

#include "core/Action.h"
#include "platform/input/Input.h"

class ActionBindings {
  public:
    ActionBindings() = delete;

    // The actions the controls screen lists, in its order.
    static std::span<const Action> Listed();

    static void LoadStored();
    enum class Result { Bound, Swapped, Refused };
    static Result Rebind(Action action, const engine::Input::Captured& input);
    static void ResetToDefaults();

    static const std::vector<engine::Key>& Keys(Action action);
    static const std::vector<engine::PadInput>& Pad(Action action);
    // The first key's and pad input's labels ("J", "X"; "" when there is none).
    static std::string KeyLabel(Action action);
    static std::string PadLabel(Action action);
    // The action's name as stored ("Attack").
    static std::string Name(Action action);
};
