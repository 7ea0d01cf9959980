#pragma once
// EggHpPanel: the bar over a falling egg or a claw: health, trailing damage and the name alone.
// Unlike the monsters' bar it shows from the start (with both fills full).
#include <string>

#include "creatures/HpBar.h"

namespace engine {
class Text;
}

class EggHpPanel : public HpBar {
  public:
    engine::Ref<engine::Text> Name;

    void Start() override;
    void InitData(const std::string& name);
};
