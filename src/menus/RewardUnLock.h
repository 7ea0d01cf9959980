#pragma once
// RewardUnLock: a switch that enables an authored item once its key is set. The key is the name of
// the switch's parent object (an int, 1 = unlocked); its button sets it (no video is shown).
//
// Contract
// - ItemName is the parent's name, taken at creation (empty without a parent: the switch then never
//   unlocks anything).
// - Every frame a key other than 0 enables Items and hides AdToUnLock, so a key set in an earlier run
//   shows the item from the first frame.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class Button;
}

class RewardUnLock : public engine::Component {
  public:
    engine::Ref<engine::Component> Items;
    engine::Ref<engine::Button> AdToUnLock;
    std::string ItemName;

    void Awake() override;
    void Start() override;
    void Update() override;

    void IsToUnlock();
    void ToUnLock();
};
