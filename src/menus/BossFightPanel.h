#pragma once
// BossFightPanel: the offer that pops up when a boss first appears (the world shows it 6 s after the
// level-ups to 11, 21, 31, 41 and 51): enter the arena at once, or later.
//
// Contract
// - Named operations "ShowBossChallengePanel" (argument: the arena number) and "Hide"; they work while
//   the panel is hidden (it is built shown, so they are registered, and the world hides it).
// - ShowBossChallengePanel(i): analytics "firstBossChallengeGuidance", the panel shown at full scale
//   (a later offer shrank it to nothing), the dimming faded to 0.8 over 1 s, the card dropped in with a
//   bounce, sound 22; for 0..4 the boss's picture and an enter action for i replacing an earlier one.
// - Enter: the arena's analytics name (none for the fox), sound 23, the panel hidden, "EnterBossScene"
//   with i, the action cleared.
// - Later (ReturnBtn): analytics "firstClickLater"; the dimming fades out, the panel shrinks to nothing
//   over 0.5 s and stays shown at scale 0; BtnEffect (the glow on the challenge button) shows.
#include <functional>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Picture.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class BossFightPanel : public engine::Component {
  public:
    std::vector<engine::PicturePtr> BossIcons;
    engine::Ref<engine::Image> BossImg, Progress, Bg;
    engine::Ref<engine::GameObject> Node;
    engine::Ref<engine::Button> EnterBtn, ReturnBtn;
    engine::Ref<engine::GameObject> BtnEffect;
    // Where the card drops from (local height above its resting place).
    float dropHeight = 700;

    void Awake() override;
    void Start() override;

    void ShowBossChallengePanel(int index);
    void Later();
    void Hide();
    bool HasEnterAction() const { return static_cast<bool>(_enter); }

  private:
    void Enter(int index);
    std::function<void()> _enter;
    engine::Tween _scale;
};
