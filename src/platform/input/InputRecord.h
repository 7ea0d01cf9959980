#pragma once
// The input record the game reads each frame, whichever device produced it (keyboard and mouse,
// gamepad, or the on-screen stick, look area and hold buttons), and the actions the game names.
#include <concepts>
#include <glm/glm.hpp>
#include <type_traits>
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

struct InputRecord {
    // Movement: x right, y forward, each within -1..1 and the length at most 1.
    glm::vec2 move{0, 0};
    // This frame's turn of the view, already multiplied by the look sensitivity: x for motion to the
    // right, y for motion down the screen (a finger or mouse dragged down gives y > 0). Zero when idle.
    glm::vec2 look{0, 0};
    // True when the move vector's length is to scale the speed (a stick); false for keys.
    bool analog = false;
};

// The number of one of the game's actions, 0..kMaxActions-1 (-1: none). The game numbers its actions
// with an enumeration of its own, which converts to this.
struct ActionId {
    static constexpr int kMaxActions = 32;
    int value = -1;
    constexpr ActionId() = default;
    constexpr ActionId(int v) : value(v) {}
    template <class E>
    requires std::is_enum_v<E>
    constexpr ActionId(E e) : value(static_cast<int>(e)) {}
    constexpr bool valid() const { return value >= 0 && value < kMaxActions; }
    bool operator==(const ActionId&) const = default;
};

// The devices that hold an action. Any one of them holding it holds the action.
struct ActionBinding {
    std::vector<Key> keys;
    std::vector<PadButton> padButtons;
    std::vector<PadAxis> padTriggers;  // held past half-way
    // The left mouse button while its press did not land on a widget. Its press starts the action even
    // when another device already holds it (each click is one more strike).
    bool freeLeftClick = false;
};

}  // namespace engine
