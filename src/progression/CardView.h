#pragma once
// The widgets of one card of the evolution or attribute panel, and how a RoleItem record is drawn
// into them: texts, the icon and backgrounds (pictures by name), the selection mark, the price tag.
#include "platform/object/GameObject.h"
#include "progression/RoleItem.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

struct CardView {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> ItmeBg, NameBg, DescBg, SelectBg, RoleIcon;
    engine::Ref<engine::Text> RoleName, RoleDesc, Price;
    engine::Ref<engine::GameObject> SelectUi, CoinObj;

    // Shows `item`: texts, pictures (a background left empty keeps the picture it has), the price tag
    // when it carries one, and the selection mark.
    void Show(const RoleItem& item) const;
};
