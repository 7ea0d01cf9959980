#pragma once
// The world scene's controller: turns level numbers into world events (boss and egg fly-overs, boss
// challenges). Reached through Instance from its creation until its object is destroyed; null
// outside the world scene.
#include "platform/object/Component.h"

class SceneCtrl : public engine::Component {
  public:
    static inline SceneCtrl* Instance = nullptr;

    ~SceneCtrl() override;
    void Awake() override;
    void OnDestroy() override;

    // The world's reaction to the beast reaching level `lv`: land tip, boss coming, egg coming,
    // boss challenge, in this order.
    void LvEvent(int lv);

    void ShowLandTip(int lv);
    // Levels 6, 14, 24, ... 94 outside the arenas: the dragon's fly-over announces a boss.
    void ShowBossComing(int lv);
    // Levels 16, 26, ... 96 outside the arenas: the dragon drops an egg.
    void ShowEggComing(int lv);
    // Levels 11, 21, 31, 41, 51: the portal of boss 0 to 4 opens.
    void ShowBossChallgePanel(int lv);
};
