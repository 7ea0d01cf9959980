/*
 * Registers one keyboard and gamepad binding per action with the input system, then tells it which
 * four actions make up movement; ActionBindings::LoadStored calls it first and reads the result
 * back as the defaults.
 */
#include "core/Action.h"

#include "platform/input/Input.h"

void BindDefaultActions() {
    using engine::ActionBinding;
    using engine::Input;
    using engine::Key;
    using engine::PadAxis;
    using engine::PadButton;
    // Order inside each list matters: the first key and the first pad button become the labels
    // shown, since FromEngine keeps the order and puts buttons ahead of triggers.
    ActionBinding attack{{Key::J}, {PadButton::West}, {PadAxis::RightTrigger}};
    // The braces above fill in keys, buttons and triggers only, so this flag is set separately.
    attack.freeLeftClick = true;
    Input::BindAction(Action::Attack, "Attack", attack);
    Input::BindAction(Action::Eat, "Eat", {{Key::E}, {PadButton::North}, {}});
    Input::BindAction(Action::Skill, "Skill", {{Key::Q}, {PadButton::RightShoulder}, {}});
    Input::BindAction(
        Action::Run, "Run",
        {{Key::LeftShift}, {PadButton::LeftShoulder, PadButton::LeftStick}, {PadAxis::LeftTrigger}});
    Input::BindAction(Action::Evolve, "Evolve", {{Key::R}, {PadButton::Back}, {}});
    Input::BindAction(Action::Jump, "Jump", {{Key::Space}, {PadButton::South}, {}});
    Input::BindAction(Action::Interact, "Interact", {{Key::F}, {PadButton::RightStick}, {}});
    Input::BindAction(Action::Back, "Back", {{Key::Escape}, {PadButton::East, PadButton::Start}, {}});
    Input::BindAction(Action::MoveForward, "MoveForward", {{Key::W, Key::Up}, {PadButton::DpadUp}, {}});
    Input::BindAction(Action::MoveBack, "MoveBack", {{Key::S, Key::Down}, {PadButton::DpadDown}, {}});
    Input::BindAction(Action::MoveLeft, "MoveLeft", {{Key::A, Key::Left}, {PadButton::DpadLeft}, {}});
    Input::BindAction(Action::MoveRight, "MoveRight", {{Key::D, Key::Right}, {PadButton::DpadRight}, {}});
    Input::SetMoveActions(Action::MoveForward, Action::MoveBack, Action::MoveLeft, Action::MoveRight);
}
