#pragma once
// TimerReward: the online reward box of the world. It counts down five minutes of play (a fresh five
// minutes each time the world starts), then opens; a tap shows the reward panel with experience for
// the beast's level, taken once or doubled for a video.
//
// Contract
// - finishTime counts down by one every second (TimerUpdate, repeating from 1 s after the first run);
//   the label shows NumberToMinute(finishTime) in white. At 0 the box opens: glow shown, open
//   picture, "点击领取" in yellow, the countdown stopped.
// - OnButtonClick (the box): analytics "clickReward", sound 12; while counting only the tip
//   "在线奖励时间未到, 请耐心等待哦". When open: ReceivePanel shown, RewardExp = U[0.8, 1.2] x 50 x level,
//   the panel text "获得 <whole RewardExp> 经验", an interstitial armed, the countdown restarted from 300.
// - NormalReward / DoubleReward (the panel's buttons): sound 12, the experience effect and
//   "UpdatePlayerExp" with RewardExp (after the video, twice RewardExp). Each press grants once; the
//   panel's closing is the layout's.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Picture.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class TimerReward : public engine::Component {
  public:
    static constexpr int kWaitSeconds = 300;

    int finishTime = kWaitSeconds;
    float RewardExp = 0;
    engine::Ref<engine::Image> UnopenBox;
    engine::PicturePtr closeSprite, openSprite;
    engine::Ref<engine::GameObject> shines;
    engine::Ref<engine::Text> Time;
    engine::Ref<engine::GameObject> ReceivePanel;
    engine::Ref<engine::Text> RewardPanelText;
    engine::Ref<engine::Button> NormalGetBtn, DoubleGetBtn;

    void Awake() override;
    void Start() override;

    void TimerUpdate();
    void OnButtonClick();
    void NormalReward();
    void DoubleReward();
    bool IsOpen() const { return finishTime <= 0; }

    static std::string NumberToMinute(int num);

  private:
    void Grant(float exp);
};
