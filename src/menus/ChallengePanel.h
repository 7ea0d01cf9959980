#pragma once
// ChallengePanel: the boss list. One entry per boss, unlocked by the beast's level and marked once
// the boss is defeated; an entry opens a confirmation with the recommended level, whose enter button
// sends "EnterBossScene" with the boss's arena number.
//
// Contract
// - OpenChallengePanel() (each showing of the list runs it) hides the confirmation and, for every
//   boss whose unlock level the beast has reached, hides the entry's lock cover (its second child) and
//   shows the defeated mark (second child of its first child) with the button disabled when the dead
//   key is 1, or hides the mark with the button enabled. Locked entries stay as built.
// - ShowBossChallengePanel(i) shows the list (sound 17, analytics "firstBossChallengeGuidance"); for
//   0..4 it fills and shows the confirmation, arms an interstitial and makes EnterBtn enter arena i,
//   replacing an earlier enter action. Any other i sets no picture and no action.
// - Enter: the arena's analytics name (none for the fox), sound 16, the list hidden, "EnterBossScene"
//   with i, the action cleared, the beast's invulnerability ended.
// - ReturnBtn and CloseBtn hide the confirmation (sound 16). ListCloseBtn closes the whole list
//   without entering and ends the invulnerability the challenge button set.
#include <array>
#include <functional>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Picture.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ChallengePanel : public engine::Component {
  public:
    std::array<engine::Ref<engine::GameObject>, 5> BossItems;
    engine::Ref<engine::Button> ScoBtn, ApeBtn, DarBtn, KunBtn, FoxBtn;
    engine::Ref<engine::GameObject> BossPanel;
    engine::Ref<engine::Text> tip1, tip2;
    engine::Ref<engine::Image> BossImg;
    std::vector<engine::PicturePtr> BossIcons;
    engine::Ref<engine::Button> EnterBtn, ReturnBtn, CloseBtn, ListCloseBtn;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void OpenChallengePanel();
    void ShowBossChallengePanel(int index);
    void CloseList();
    bool HasEnterAction() const { return static_cast<bool>(_enter); }
    engine::Button* ListButton(int index) const;

  private:
    void Enter(int index);
    std::function<void()> _enter;
};
