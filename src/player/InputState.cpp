/*
 * Takes one snapshot of the player's input per frame; look reports that arrive between snapshots
 * add up until the next one takes them in.
 */
#include "player/InputState.h"

#include "core/Action.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

void InputState::Awake() { Instance = this; }

void InputState::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InputState::Refresh() {
    const long frame = engine::Time::frameCount();
    if (frame == _frame) return;
    _frame = frame;
    const engine::InputRecord& r = engine::Input::record();
    move = r.move;
    analog = r.analog;
    jump = engine::Input::GetAction(Action::Jump);
    sprint = engine::Input::GetAction(Action::Run);
    interact = engine::Input::GetAction(Action::Interact);
    // Adding the pending sum here and clearing it next counts each report exactly once.
    look = r.look + _pendingLook;
    _pendingLook = {0, 0};
}

void InputState::AddLook(glm::vec2 l) { _pendingLook += l; }

void InputState::SetTouchMove(glm::vec2 m) { engine::Input::SetVirtualMove(m); }
