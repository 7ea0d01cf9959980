#pragma once
// FruitSpot: where a fruit of the world grows ("BigScene/Regions/<code>/Fruit/<n>", on the ground).
// The pickup (Item) is made on this object by the pickups' content and reads the fruit's type here.
#include "platform/object/Component.h"
#include "progression/ContentEnums.h"

class FruitSpot : public engine::Component {
  public:
    ItemType type = ItemType::血龙果;
};
