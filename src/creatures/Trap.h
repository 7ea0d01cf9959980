#pragma once
// Trap: a giant claw that falls on the beast while a boss is coming (tag "Hand", layer "Enemy").
// Falling, it kills the beast it touches (999999 damage, which spares it only while invulnerable);
// once it has met the ground object named "Terrain" it is harmless (`isDown`) and stays until the
// claws' manager destroys it. When it first runs it paints the warning mark (`HandArea`) at the
// beast's feet, growing over 3 s and gone after 5 s.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine
class EggHpPanel;

class Trap : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::GameObject> SmokeEffect;
    std::string HandArea;  // the warning mark's template
    engine::Ref<EggHpPanel> headHPPanel;
    float hp = 999999, maxhp = 999999;
    bool isDown = false;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Thud();
};
