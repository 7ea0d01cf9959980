#pragma once
// VivoScript: a once-a-day button that opens vivo's game center for a reward.
//
// When it first runs, btn1 is shown only when today's day of the month differs from the day stored
// under "vivo_gamecenter_day" (default 0), and hidden otherwise. clickbtn shows gamecenterLayer. open
// asks the bridge to enter the game center; on success btn1 and btn2 are hidden, the toast
// "恭喜获得奖励" is shown and today's day of the month is stored.
#include <functional>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class VivoScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> btn1, btn2, gamecenterLayer;
    // Today's day of the month in local time (replaceable for tests).
    std::function<int()> today;

    VivoScript();
    void Start() override;
    void clickbtn();
    void open();
};
