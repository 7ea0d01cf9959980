#pragma once
// The input record the game reads each frame, whichever device produced it (keyboard and mouse,
// gamepad, or the on-screen stick, look area and hold buttons), and the game's actions.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

struct InputRecord {
    // Movement: x right, y forward, each within -1..1 and the length at most 1.
    glm::vec2 move{0, 0};
    // This frame's turn of the view, already multiplied by the look sensitivity: x for motion to the
    // right, y for motion down the screen (a finger or mouse dragged down gives y > 0). Zero when idle.
    glm::vec2 look{0, 0};
    bool jump = false, sprint = false, interact = false;
    // True when the move vector's length is to scale the speed (a stick); false for keys.
    bool analog = false;
};

enum class Action : std::uint8_t { Attack, Eat, Skill, Run, Evolve, Jump, Interact, Back, Count };

}  // namespace engine
