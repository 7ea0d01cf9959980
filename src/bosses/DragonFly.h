#pragma once
// DragonFly: the sky events of the big world. On "BossComingEvent" the great dragon flies its
// 60 s route over the world; 5 s after the event a warning banner blinks three times with the
// warning sound (4.8 s) and then "BossComing" is published (the monsters flee, claws fall, the sky
// darkens) with the dragon's music. On "EggComingEvent" the egg banner blinks the same way 5 s
// after the event, then "EggComing" is published (an egg falls) and a tip tells the player.
//
// Contract
// - LinePos: the route's waypoints (at least one), taken as world positions when it first runs;
//   Dragon: the flying model, hidden except during a flight; DragonWarning: the banner, whose
//   opacity is faded; sprites: [0] the boss banner, [1] the egg banner.
// - Each event starts a run of its own: a second event during a run starts a second, independent
//   run (the dragon restarts its route; both runs fade the one banner).
// - Analytics: "20secondsAfterFirstGragonAttack" when "BossComing" is published. Music 4 then;
//   sound 20 with each blink; the camera sees 200 m during the warning (the world scene
//   controller sets it back later).
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/time/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Picture.h"

namespace engine {
class Image;
}

class DragonFly : public engine::Component {
  public:
    static constexpr float kFlightSeconds = 60;
    static constexpr float kWarningDelay = 5;
    static constexpr float kBlinkSeconds = 4.8f;

    std::vector<engine::Ref<engine::GameObject>> LinePos;
    engine::Ref<engine::GameObject> Dragon;
    engine::Ref<engine::Image> DragonWarning;
    std::vector<engine::PicturePtr> sprites;
    std::vector<glm::vec3> posList;

    void Start() override;
    void BossComing();
    void EggComing();

  private:
    engine::Sequence Warning(int sprite, bool boss);
    engine::Sequence Blink();
    engine::Sequence FadeBanner(float to, float seconds);
    void SetBannerAlpha(float alpha);
    void ShowBanner(bool show);
    engine::Tween _flight;
};
