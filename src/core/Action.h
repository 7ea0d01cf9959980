#pragma once
// The game's input actions and their default bindings, which BindDefaultActions() gives the input
// system at set-up (again is harmless). Game code asks engine::Input::GetAction(Action::Attack) and
// so on; the on-screen hold buttons feed the same actions. The player may rebind them
// (ActionBindings); these are the defaults.
//
// Bindings (keyboard and mouse / gamepad; the first of each is the one the controls screen shows):
//   Attack      J, left click not on a widget / X (west), right trigger
//   Eat         E                          / Y (north)
//   Skill       Q                          / right shoulder
//   Run         Left Shift                 / left shoulder, left trigger, left stick click
//   Evolve      R                          / back (view) button
//   Jump        Space                      / A (south)
//   Interact    F                          / right stick click
//   Back        Esc                        / B (east), start (Esc and these also close the top panel)
//   MoveForward W, Up                      / d-pad up   (and so on for back, left and right; the left
//   ...                                                  stick always moves)
#include <cstdint>

enum class Action : std::uint8_t {
    Attack,
    Eat,
    Skill,
    Run,
    Evolve,
    Jump,
    Interact,
    Back,
    MoveForward,
    MoveBack,
    MoveLeft,
    MoveRight,
    Count
};

// Names each action after its member ("Attack", "Eat", ...) and binds it as above.
void BindDefaultActions();
