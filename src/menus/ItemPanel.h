#pragma once
// ItemPanel: the card the world shows while the beast stands at a fruit: the fruit's icon, name and
// description and the button that eats it (the session manager fills and binds them on "ShowItemInfo").
// `sprites` holds one picture per item type, in the order of ItemType.
#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class Button;
class Image;
class Picture;
class Text;
}  // namespace engine

class ItemPanel : public engine::Component {
  public:
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itmeName, itmeDesc;
    engine::Ref<engine::Button> GetBtn;
    std::vector<std::shared_ptr<engine::Picture>> sprites;

    // The picture of item type `itemType`; null for a type without one.
    std::shared_ptr<engine::Picture> GetIcon(int itemType) const;
};
