#pragma once
// Makes a panel closable with Esc (or a pad's B / Start): of all open panels carrying one, the one
// opened last closes. Its `close` action runs (by default the panel's object is hidden), so a panel
// closes the same way as with its own close button.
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
};

}  // namespace engine
