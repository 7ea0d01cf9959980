#pragma once
// SelectPanel: the egg choice of the plays after a rebirth. Each egg button calls OnClick(index),
// which highlights that egg, stores it under "EggId" and shows its model on the egg display; the
// confirm button opens the start screen's egg-won panel with the stored egg's picture.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class Button;
}
class HatchEgg;

class SelectPanel : public engine::Component {
  public:
    // One highlight object per egg, in egg-index order.
    std::vector<engine::Ref<engine::GameObject>> SelectUis;
    engine::Ref<HatchEgg> hatchEgg;
    engine::Ref<engine::Button> ConfirmBtn;

    // Wires the confirm button.
    void Start() override;
    void OnClick(int index);
    void Confirm();
};
