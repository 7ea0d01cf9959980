#pragma once
// CheckEnemy: the beast's sight, a trigger sphere that moves with it. Monsters and bosses inside show
// their head bars; an enemy staying inside stops the beast's regeneration and the last one leaving
// starts it again. At the start of an evolution ("StartBigUp") it plays the growth show on its own
// object (lift, turn, pulsing scale, radial blur and zoom, close camera) and pulls the monsters
// within 30 units into the beast, killing them on the spot; the pull stops at the first 巨鲲 or 九尾.
//
// Contract
// - Sphere radius := OtherSetting::CanSeeEnemy when it first runs.
// - The growth show lasts about 5.5 s; the camera gets distance 7 and height 3 at its start and the
//   beast's own values back at its end.
// - Pulled monsters fly over 2 s to 1.8 units above this object, take 99999 damage (floated in
//   white, size 100) and fade out; they give no experience and no coins.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class SphereCollider;
}
class EnemyAi;
class BossAI;

class CheckEnemy : public engine::Component {
  public:
    engine::Ref<EnemyAi> enemyAi;
    engine::Ref<BossAI> bossAI;
    bool isIn = false;
    engine::Ref<engine::SphereCollider> sphereCollider;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void AdsorbAllEnemy();
    void GrowthShow();
};
