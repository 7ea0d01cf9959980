#pragma once
// DefenseCover: the water shield of the whale's arena. On "Skill3" (the beast's position) it shows
// the shield near there (x + a real in [-3, 3], z + a whole number in [-3, 3)). A collider tagged
// "Player" entering or staying in its volume makes the beast invulnerable (PlayerCtrl::isGod) to
// every source of damage; leaving ends it, whatever else had granted it. Nothing hides it again.
// The volume (`volume`, a trigger on this object, which moves with the shield) is on only while the
// shield is shown: this component stays on a shown object, so it hears the event before the first.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class Collider;
}

class DefenseCover : public engine::Component {
  public:
    engine::Ref<engine::GameObject> defCover;
    engine::Ref<engine::Collider> volume;

    void Start() override;
    void SetFree(bool isSetFree);
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
