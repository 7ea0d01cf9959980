#pragma once
// InputState: the input record on the player's root object that the beast's movement and the camera
// read, whichever device filled it: keyboard and mouse, gamepad, the on-screen stick, look area and
// hold buttons, or the console's `input` commands.
//
// Contract
// - Refresh() composes the record once per frame (later calls in the same frame change nothing):
//   move, analog, jump, sprint and interact from the input system's record (keys win over sticks,
//   sticks over the on-screen stick); look is the devices' look plus every look reported through
//   AddLook since the last Refresh (the on-screen look area reports during the frame's updates, so
//   its report reaches the next frame's record; nothing is lost).
// - Readers call Refresh() before they read; the values then hold for the rest of the frame.
// - move: x right, y forward, each in -1..1, length at most 1. look: this frame's turn of the view,
//   already multiplied by its sensitivity, x right and y down the screen.
// - Main thread only.
#include <glm/glm.hpp>

#include "platform/object/Component.h"

class InputState : public engine::Component {
  public:
    static inline InputState* Instance = nullptr;

    glm::vec2 move{0, 0};
    glm::vec2 look{0, 0};
    bool jump = false, sprint = false, interact = false;
    // Whether the move vector's length scales the speed (sticks) or not (keys).
    bool analog = false;

    void Awake() override;
    void OnDestroy() override;

    void Refresh();
    // A look report of the on-screen look area or the console (already scaled by its sensitivity).
    void AddLook(glm::vec2 look);
    // The move vector of the on-screen stick (or the console); stays until changed.
    static void SetTouchMove(glm::vec2 move);

  private:
    long _frame = -1;
    glm::vec2 _pendingLook{0, 0};
};
