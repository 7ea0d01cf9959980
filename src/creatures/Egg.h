#pragma once
// Egg: an egg fallen from the sky (tag "Prop", layer "Egg"). It falls under gravity until its
// trigger meets the ground object named "Terrain": then it lands with a thud and a shake of the
// screen, stops there (kinematic) and shows its dust. The beast must break it (its `hp`, four times
// the beast's attack when the egg first runs; the bite moves it to "EggDie") before it can eat it.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine
class EggHpPanel;
class ShakeAnimation;

class Egg : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::GameObject> SmokeEffect;
    engine::Ref<engine::GameObject> HatchEffect;
    engine::Ref<ShakeAnimation> tweenAnimation;
    engine::Ref<EggHpPanel> headHPPanel;
    std::string Eggname;
    float hp = 0, maxhp = 0;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool isLanded() const { return _landed; }

  private:
    bool _landed = false;
};
