#pragma once
// Item: a fruit on the ground that the beast eats (the session manager calls BeEat) and that grows
// back 60 s later, whoever stands on it. The fruit (`HideNode`) is hidden and its trigger
// (`boxCollider`, on the layer "Item") is off meanwhile.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "progression/ContentEnums.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

class Item : public engine::Component {
  public:
    static constexpr float kRegrowSeconds = 60;

    ::ItemType ItemType = ::ItemType::血龙果;
    std::string ItemName, ItemDesc;  // shown by the item panel
    engine::Ref<engine::GameObject> HideNode;
    engine::Ref<engine::BoxCollider> boxCollider;

    void BeEat();
    // Whether the fruit is there to be eaten.
    bool isRipe() const;
};
