#pragma once
// One cell of the lucky wheel: the objects of its halo look (turnEff) and of its winner look
// (seletEff), shown and hidden together.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class RotaryCell : public engine::Component {
  public:
    enum class EffType { turn = 0, select = 1, all = 2 };

    std::vector<engine::Ref<engine::GameObject>> turnEff;
    std::vector<engine::Ref<engine::GameObject>> seletEff;

    // Shows or hides every object of the turn list, the select list, or both.
    void ShowEff(EffType efftype, bool isShow);
};
