#pragma once
// HeadHPPanel: the bar over a monster or boss: health, trailing damage and "Lv<level> <name>".
// Hidden until the first damage or heal (it hides itself when it first runs), hidden again when the
// health runs out. See HpBar for placement and fills.
#include <string>

#include "creatures/HpBar.h"

namespace engine {
class Text;
}

class HeadHPPanel : public HpBar {
  public:
    engine::Ref<engine::Text> LvAndName;

    HeadHPPanel() { _shown = false; }

    void Start() override;
    void InitData(int lv, const std::string& name);
    void HideHeadPanel();
    // The label InitData gives: "Lv12 名字".
    static std::string LabelOf(int lv, const std::string& name);
};
