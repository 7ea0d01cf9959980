#pragma once
// UICanvasControllerInput: the world scene's on-screen controls. It forwards the on-screen stick and
// look area into the input state, and runs the action buttons around them: attack, speed boost, skill
// with its cool-down display, eat, evolve, skill selection, boss challenge, rebirth, settings, and the
// two rewarded-video buttons (experience boost, summoning a divine egg). Game events show and hide them.
//
// Contract
// - Instance is this controller from its creation until it is destroyed.
// - The buttons are the beast's actions (PlayerActions): a key, a pad button, the console's `press`
//   and a tap all press the same button, and a hidden or disabled button refuses all of them alike.
// - VirtualLookInput(v) writes v x Sensitivity ("Sensitive", default 2) into the input state.
// - Effective skill cool-down: PlayerTable::skillCD x (1 - PropData::reduceSkillCD).
// - Speed boost: ready -> boosting (OtherSetting::SpeedCd s at OtherSetting::Speed, animations 1.5x)
//   -> recharging (OtherSetting::RecoverSpeed s, button disabled) -> ready. Starts recharging. After a
//   boost the run speed is the fixed 6.
// - Subscribes when it first runs: "BigUpSuccess", "BossChallenge", "EndToEat", "ShowTurn",
//   "ShowSkillTip", "EnableSkill" (bool, string, picture), "CanEat" (bool), "CanBigUp".
//   Publishes "EggComingEvent". Analytics: "clickEvolution". Keys read: "Sensitive", "GameOver".
// - Authored widgets are scene references; absent ones are skipped. Times are game seconds.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Picture.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Popup;

class UICanvasControllerInput : public engine::Component {
  public:
    static inline UICanvasControllerInput* Instance = nullptr;

    float Sensitivity = 2;
    engine::Ref<engine::Button> AttackBtn, RunBtn, SkillBtn, SkillSelectBtn, EatBtn, EvolveBtn, ChallengeBtn,
        TurnBtn, SetBtn, ExpUpBtn, EggCallBtn;
    engine::Ref<engine::Image> SpeedCD, SKillIcon, SKillCD;
    engine::Ref<engine::Text> SkillName, CDText, expText;
    engine::Ref<engine::GameObject> RunEffect, SkillTip, ChallengeTip;
    // The boss challenge panel's button glow (hidden by the challenge button), and the settings panel.
    engine::Ref<engine::GameObject> ChallengeBtnEffect, SettingPanel;
    engine::Ref<Popup> _Popup;
    // False when the skill-selection, challenge and settings buttons already open their menus
    // themselves (the scene's menu bar): this controller then only shows, hides and marks them.
    bool menuButtonsAct = true;
    std::string TmpSkillName;
    engine::PicturePtr TmpSkillIcon;
    float totalTime = 180;

    ~UICanvasControllerInput() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void VirtualMoveInput(glm::vec2 direction);
    void VirtualLookInput(glm::vec2 direction);
    void VirtualJumpInput(bool state);
    void VirtualSprintInput(bool state);
    void VirtualInteractInput(bool state);

    void Speed();
    void Skill();
    void ExpDoubleVideo();
    void EggFallVideo();

    // The buttons' own operations (what a press does).
    void OnRun();
    void OnSkill();
    void OnEvolve();
    void OnEat();
    void OnSkillSelect();
    void OnChallenge();
    void OnTurn();
    void OnExpUp();
    void OnEggCall();

    float EffectiveSkillCd() const;
    // A number in its shortest decimal form ("8", "7.5").
    static std::string Shortest(float value);

  private:
    void OnEnableSkill(bool isHaveSkill, const std::string& skillName, const engine::PicturePtr& skillImg);
    void ShowSkillReady(const std::string& name, const engine::PicturePtr& icon);
    void BindActions();
    engine::Tween _speedCd, _skillCount, _skillFill;
    bool _boosting = false;
};
