#pragma once
// On a label made with a shadow (uibuild::Label): the dark copy under it keeps the label's text
// (without its colour tags), size and alignment, and shows and hides with it, however the label is
// changed afterwards (a progress text rewritten every frame, a panel hiding one line).
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {
class Text;
}

class LabelShadow final : public engine::Component {
  public:
    engine::Ref<engine::Text> shadow;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::Text> _label;  // kept once found: the lookup would run every frame
    std::string _copied;
    bool _first = true;
};
