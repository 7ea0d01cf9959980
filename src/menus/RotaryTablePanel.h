#pragma once
// RotaryTablePanel: the lucky wheel of the first play. A ring of egg cells (the children of
// rewardImgTran, in ring order) around which a halo runs: it speeds up, runs at full speed, slows
// down and stops on the cell chosen at the press, every cell equally likely. The 3D egg display
// shows the egg under the halo; 1.5 s after the stop the start screen's egg-won panel opens and the
// cell's index is stored under "EggId".
//
// Schedule of a draw (game time; n = setrewardTime / 0.05 in single precision): the step interval
// starts at setrewardTime and drops by 0.05 every 0.05 s, n - 1 times; 2 s at full speed; it grows by
// 0.02 every 0.05 s, n - 4 times; 0.5 s more; then the halo may stop, on the chosen cell only. With
// setrewardTime 1: 19 speed-up steps to 0.05, 16 slow-down steps to 0.37.
//
// Every press of the draw button sends "clickSelection"; presses while a draw runs do nothing else.
// Key F resets an idle wheel.
#include <vector>

#include "menus/RotaryCell.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/time/Sequence.h"

namespace engine {
class Button;
}
class HatchEgg;

class RotaryTablePanel : public engine::Component {
  public:
    engine::Ref<engine::Button> drawBtn;
    engine::Ref<engine::GameObject> rewardImgTran;
    engine::Ref<HatchEgg> hatchEgg;
    engine::Ref<engine::GameObject> eff_TurnFrame;
    engine::Ref<engine::GameObject> eff_SelectFrame;
    float setrewardTime = 1.0f;  // seconds; scales the whole animation

    std::vector<engine::Ref<RotaryCell>> rewardCellArr;
    std::vector<engine::Ref<engine::GameObject>> rewardTransArr;
    float rewardTime = 1.0f;
    float rewardTiming = 0.0f;
    int haloIndex = 0;
    int rewardIndex = 0;

    bool IsOnClickPlaying() const { return isOnClickPlaying; }
    void SetIsOnClickPlaying(bool value);
    bool DrawEnd() const { return drawEnd; }
    void SetDrawEnd(bool value);
    bool drawWinning = false;

    void Start() override;
    void Update() override;

    void OnClickDrawFun();
    // Back to idle, unless a draw is running.
    void RePrepare();

  private:
    engine::Sequence Schedule();
    void StepHalo();
    void PlaceHalo(int i);

    bool isOnClickPlaying = false;
    bool drawEnd = false;
    bool _started = false;
};
