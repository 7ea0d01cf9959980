#pragma once
// Makes a panel closable with Esc (or a pad's B / Start): of all open panels carrying one, the one
// opened last closes. Its `close` action runs (by default the panel's object is hidden), so a panel
// closes the same way as with its own close button. When none is open, Esc and Start (not B) run
// the scene's menu opener instead (the game's pause).
#include <functional>

#include "platform/object/Component.h"

namespace engine {

class EscapeCloser final : public Component {
  public:
    std::function<void()> close;  // empty: hide this object

    void OnEnable() override;
    void OnDisable() override;

    // Closes the panel opened last; false when none is open.
    static bool CloseTop();
    // True while a panel carrying one is open.
    static bool AnyOpen();
    // What Esc and Start do when no panel is open (empty: nothing). Owned by `owner`: it ends with it.
    static void SetMenuOpener(Ref<Object> owner, std::function<void()> open);
    // Esc (`menuButton`) or B: the top panel closes, else the menu opener runs for Esc and Start.
    static void Escape(bool menuButton);
};

}  // namespace engine
