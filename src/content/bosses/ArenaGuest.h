#pragma once
// On an arena's root: wakes the arena's boss and what belongs to it the first time the beast comes
// in. The world is built with every arena shown (so the navigation mesh covers them) and hides them
// at its first frame; a boss woken then would start its fight clock and skill timers long before
// anyone arrives, so the guests wait hidden until the arena is shown after having been hidden.
#include <functional>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class ArenaGuest : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> guests;  // shown in order
    std::function<void()> onArrival;                      // after they are shown

    void OnEnable() override;
    void OnDisable() override;
    // Shows the guests now (a test that builds an arena of its own, or the first arrival).
    void Wake();

  private:
    bool _hiddenOnce = false;
    bool _woken = false;
};
