/*
 * Routes input actions to the operations bound to them, through one static table indexed by the
 * action's number. Binding and unbinding change that table, while polling and direct presses read
 * it and run what they find. A second table in the same order translates between actions and
 * names.
 */
#include "player/PlayerActions.h"

#include <array>

#include "platform/input/Input.h"

namespace {
constexpr int kCount = static_cast<int>(Action::Count);
// Positions are cast to and from Action, so the order must follow the enum. A list that is too
// short still compiles and leaves empty names at its end.
constexpr std::array<std::string_view, kCount> kNames{"Attack",      "Eat",      "Skill",    "Run",
                                                      "Evolve",      "Jump",     "Interact", "Back",
                                                      "MoveForward", "MoveBack", "MoveLeft", "MoveRight"};
struct Binding {
    const void* owner = nullptr;
    PlayerActions::Press press;
};
std::array<Binding, kCount>& Table() {
    static std::array<Binding, kCount> table;
    return table;
}
}  // namespace

void PlayerActions::Bind(Action action, const void* owner, Press press) {
    Table()[static_cast<std::size_t>(action)] = {owner, std::move(press)};
}

void PlayerActions::Unbind(const void* owner) {
    for (Binding& b : Table())
        if (b.owner == owner) b = {};
}

bool PlayerActions::PressAction(Action action) {
    // A copy: the operation may rebind its own action.
    const Press press = Table()[static_cast<std::size_t>(action)].press;
    return press && press();
}

bool PlayerActions::IsBound(Action action) {
    return static_cast<bool>(Table()[static_cast<std::size_t>(action)].press);
}

void PlayerActions::Poll() {
    // Back is Esc's: the input system already closes the top panel with it.
    for (int i = 0; i < kCount; ++i) {
        const auto action = static_cast<Action>(i);
        if (action != Action::Back && engine::Input::GetActionDown(action)) PressAction(action);
    }
}

// The match is exact and case-sensitive: "attack" gives nullopt, "Attack" the action numbered 0.
std::optional<Action> PlayerActions::FromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<Action>(i);
    return std::nullopt;
}

std::string_view PlayerActions::NameOf(Action action) {
    const auto i = static_cast<std::size_t>(action);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}
