#pragma once
// The key or pad button of an action, shown on its on-screen button: "J" while the player uses the
// keyboard, "X" while they use a pad, nothing while they touch the screen. On a label (its Text)
// over the button; the label's backing (its parent's first child, when given) shows and hides with it.
#include "core/Action.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class Text;
}

class ButtonGlyph : public engine::Component {
  public:
    Action action = Action::Attack;
    engine::Ref<engine::GameObject> backing;

    void Update() override;

    // The prompt for `action` on the last device used ("" for touch or an unbound action).
    static std::string Prompt(Action action);
};
