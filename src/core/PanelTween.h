#pragma once
// How the game's panels come and go: a panel pops in from scale 0.1 to 1 over 0.3 s each time it is
// shown, and closes by shrinking to 0 over 0.3 s and then hiding. A close started while one runs
// restarts it; showing a closing panel stops the close.
#include <functional>

namespace engine {
class GameObject;
}

class PanelTween {
  public:
    PanelTween() = delete;
    static constexpr float kSeconds = 0.3f;
    // Sets the scale to 0.1 and tweens it to 1 (call from the panel's OnEnable).
    static void PopIn(engine::GameObject& panel);
    // Shrinks to 0, then hides the panel and runs `hidden`.
    static void Close(engine::GameObject& panel, std::function<void()> hidden = {});
};
