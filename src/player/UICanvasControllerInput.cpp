/*
 * Connects the on-screen buttons to the beast's actions and shows, hides or disables them as
 * messages arrive. Start resets the widgets, subscribes to the messages, attaches the button
 * handlers and then binds keys and pad buttons, which press the same buttons and so run the same
 * handlers. The two cool-downs are tweens that draw their own progress, and their completion
 * callbacks move the button to its next state: Speed and OnRun hand over to each other, and
 * OnSkill ends in Skill. Delayed callbacks hold a Ref to the controller and test it, because they
 * may run after it is gone.
 */
#include "player/UICanvasControllerInput.h"

#include <cmath>
#include <cstdio>

#include "core/Action.h"
#include "core/Messenger.h"
#include "core/MyTools.h"
#include "core/TimeManager.h"
#include "flow/GameManager.h"
#include "flow/MusicManager.h"
#include "flow/OtherSetting.h"
#include "host/ADManager.h"
#include "menus/Popup.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "player/GamePanel.h"
#include "player/InputState.h"
#include "player/PlayerActions.h"
#include "player/PlayerCtrl.h"
#include "player/SafeVideo.h"
#include "progression/PlayerTable.h"
#include "progression/PropData.h"

using engine::GameObject;

namespace {
void Show(const engine::Ref<engine::Button>& b, bool shown) {
    if (b) MyTools::SetActive(b->gameObject(), shown);
}

// Unlike Show, this leaves the button visible and only makes it refuse presses, which is how a
// running cool-down or reward is marked.
void Enable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->interactable = on;
}

void ShowText(const engine::Ref<engine::Text>& t, bool shown) {
    if (t) MyTools::SetActive(t->gameObject(), shown);
}

void ShowImage(const engine::Ref<engine::Image>& i, bool shown) {
    if (i) MyTools::SetActive(i->gameObject(), shown);
}

// May be null, so callers test the result before they change the animation speed.
engine::Animator* BeastAnimator() {
    return PlayerCtrl::Instance ? PlayerCtrl::Instance->animator() : nullptr;
}

// Whether a tap on the button's centre would land on it: false under a panel's dimmer (or anything
// else drawn over it that takes presses), so keys and pad buttons cannot press what the player cannot
// tap.
bool Reachable(engine::Button& button) {
    // With no rectangle there is no centre to test, so such a button counts as reachable.
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return true;
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (0,0) and (100,40)
    // give (50,20).
    const auto corners = rect->GetWorldCorners();
    engine::Graphic* top = engine::UISystem::RaycastTop((corners[0] + corners[2]) * 0.5f);
    // The topmost graphic may be a label or icon inside the button, so the walk goes up through
    // its parents until it meets the button. If nothing is hit, the loop does not run and the
    // answer is false.
    for (engine::Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
        if (t == &button.transform()) return true;
    return false;
}

// Runs `then` at once when isNotTapTap is false; otherwise it is handed to the popup together with
// the title and text. With no popup assigned, nothing is asked and `then` does not run.
void Ask(engine::Ref<Popup> popup, const char* title, const char* text, std::function<void()> then) {
    if (!ADManager::isNotTapTap) {
        then();
        return;
    }
    if (auto* p = popup.get()) p->ShowPopup(title, text, std::move(then), true, true);
}
}  // namespace

UICanvasControllerInput::~UICanvasControllerInput() {
    // Instance is cleared only if it still points here, so destroying an old controller after a
    // new one has woken does not erase the new one.
    if (Instance == this) Instance = nullptr;
}

void UICanvasControllerInput::Awake() { Instance = this; }

void UICanvasControllerInput::OnDestroy() {
    PlayerActions::Unbind(this);
    if (Instance == this) Instance = nullptr;
}

std::string UICanvasControllerInput::Shortest(float value) {
    // %g keeps up to six significant digits and drops trailing zeros, so 32 characters are ample
    // for any float.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

float UICanvasControllerInput::EffectiveSkillCd() const {
    // Computed afresh on each call, so a changed reduction counts from the next press while a
    // running cool-down keeps its length. With skillCD 10 and a reduction of 0.2 the result is 8
    // s.
    return PlayerTable::Instance().skillCD * (1.0f - PropData::reduceSkillCD);
}

void UICanvasControllerInput::Start() {
    Sensitivity = engine::Prefs().GetFloat("Sensitive", 2);
    MyTools::SetActive(SkillTip.get(), false);
    Speed();
    Skill();
    MyTools::SetActive(ChallengeTip.get(), false);

    // Shared by the listeners below; each tests it first, so a message arriving after the
    // controller is destroyed touches no widgets.
    engine::Ref<UICanvasControllerInput> self(this);
    Messenger::AddListener("BigUpSuccess", [self] {
        if (!self) return;
        Enable(self->SkillBtn, true);
        Show(self->SkillSelectBtn, true);
    });
    Messenger::AddListener("BossChallenge", [self] {
        if (self) MyTools::SetActive(self->ChallengeTip.get(), true);
    });
    Messenger::AddListener("EndToEat", [self] {
        if (self) Show(self->EatBtn, false);
    });
    Messenger::AddListener("ShowTurn", [self] {
        if (self) Show(self->TurnBtn, true);
    });
    Messenger::AddListener("ShowSkillTip", [self] {
        if (self) MyTools::SetActive(self->SkillTip.get(), true);
    });
    Messenger::AddListener<bool, std::string, engine::PicturePtr>(
        "EnableSkill", [self](bool has, std::string name, engine::PicturePtr img) {
            if (self) self->OnEnableSkill(has, name, img);
        });
    Messenger::AddListener<bool>("CanEat", [self](bool can) {
        if (self) Show(self->EatBtn, can);
    });
    Messenger::AddListener("CanBigUp", [self] {
        if (!self) return;
        // OnEvolve both disables and hides this button, so both have to be undone here.
        Show(self->EvolveBtn, true);
        Enable(self->EvolveBtn, true);
    });
    Show(EvolveBtn, false);
    Show(EatBtn, false);

    engine::Ref<engine::Object> owner(this);
    // Attaches a member function to a button and skips buttons the scene does not have.
    auto connect = [&](const engine::Ref<engine::Button>& b, void (UICanvasControllerInput::*op)()) {
        if (b) b->onClick.AddListener(owner, [this, op] { (this->*op)(); });
    };
    if (AttackBtn)
        AttackBtn->onClick.AddListener(owner, [] {
            if (PlayerCtrl::Instance) PlayerCtrl::Instance->Attack();
        });
    connect(RunBtn, &UICanvasControllerInput::OnRun);
    connect(SkillBtn, &UICanvasControllerInput::OnSkill);
    if (menuButtonsAct) {
        connect(SkillSelectBtn, &UICanvasControllerInput::OnSkillSelect);
        connect(ChallengeBtn, &UICanvasControllerInput::OnChallenge);
    } else if (ChallengeBtn) {
        // The menu bar opens the challenge panel itself in this mode, so the press only has to
        // clear the tip.
        ChallengeBtn->onClick.AddListener(owner, [self] {
            if (self) MyTools::SetActive(self->ChallengeTip.get(), false);
        });
    }
    connect(TurnBtn, &UICanvasControllerInput::OnTurn);
    connect(EvolveBtn, &UICanvasControllerInput::OnEvolve);
    connect(EatBtn, &UICanvasControllerInput::OnEat);
    connect(ExpUpBtn, &UICanvasControllerInput::OnExpUp);
    connect(EggCallBtn, &UICanvasControllerInput::OnEggCall);
    if (SetBtn && menuButtonsAct)
        SetBtn->onClick.AddListener(owner, [self] {
            MusicManager::Sound(12);
            if (self && self->SettingPanel) self->SettingPanel->SetActive(true);
        });
    BindActions();
    // Gives GameManager a way to start the experience boost directly, without the question OnExpUp
    // asks first.
    if (GameManager::Instance)
        GameManager::Instance->ExpDoubleVideo = [self] {
            if (self) self->ExpDoubleVideo();
        };

    Show(TurnBtn, engine::Prefs().GetInt("GameOver", 0) == 2);
    // Shown from level 10 on; BigUpSuccess also shows it, whatever the level.
    Show(SkillSelectBtn, PlayerTable::Instance().lv > 9);
    // The evolve button was hidden above, so a level that already allows evolution must bring it
    // back without waiting for CanBigUp.
    TimeManager::DelayCallBack(0.05f, [self] {
        if (self && PlayerTable::Instance().IsCanBig(PlayerTable::Instance().lv)) Show(self->EvolveBtn, true);
    });
}

// Keys, pad buttons and the console press the on-screen buttons themselves, and only those a tap
// would reach.
void UICanvasControllerInput::BindActions() {
    auto bind = [this](Action action, engine::Ref<engine::Button> b) {
        // The order matters: the button must exist before Reachable dereferences it, and Press
        // comes last so that a covered button is not pressed. The result tells the caller whether
        // the press was accepted.
        PlayerActions::Bind(action, this, [b] { return b && Reachable(*b) && b->Press(); });
    };
    bind(Action::Attack, AttackBtn);
    bind(Action::Eat, EatBtn);
    bind(Action::Skill, SkillBtn);
    bind(Action::Run, RunBtn);
    bind(Action::Evolve, EvolveBtn);
}

void UICanvasControllerInput::VirtualMoveInput(glm::vec2 direction) { InputState::SetTouchMove(direction); }

void UICanvasControllerInput::VirtualLookInput(glm::vec2 direction) {
    if (InputState::Instance) InputState::Instance->AddLook(direction * Sensitivity);
}

void UICanvasControllerInput::VirtualJumpInput(bool state) {
    engine::Input::SetVirtualAction(Action::Jump, state);
}
void UICanvasControllerInput::VirtualSprintInput(bool state) {
    // Sets the state of the action that BindActions gives to RunBtn, rather than calling OnRun
    // itself.
    engine::Input::SetVirtualAction(Action::Run, state);
}
void UICanvasControllerInput::VirtualInteractInput(bool state) {
    engine::Input::SetVirtualAction(Action::Interact, state);
}

// Starts the recharge: the button stays disabled while the bar fills from 0 to 1, and the tween's
// completion enables it. Called from Start and again at the end of each boost.
void UICanvasControllerInput::Speed() {
    Enable(RunBtn, false);
    engine::Image* bar = SpeedCD.get();
    engine::Ref<UICanvasControllerInput> self(this);
    // The previous tween writes the same bar, so it must end before the fill is reset.
    _speedCd.Kill();
    _boosting = false;
    if (bar) bar->fillAmount = 0;
    engine::Ref<engine::Image> ref(bar);
    // Linear, so the bar reads as elapsed time: with a RecoverSpeed of 10 it is half full after 5
    // s.
    _speedCd = engine::DOValue(
                   0, 1, OtherSetting::Instance().RecoverSpeed,
                   [ref](float v) {
                       if (ref) ref->fillAmount = v;
                   },
                   engine::Ref<engine::Object>(this))
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([self] {
                       if (self) Enable(self->RunBtn, true);
                   });
}

void UICanvasControllerInput::OnRun() {
    MusicManager::Sound(12);
    MyTools::SetActive(RunEffect.get(), true);
    if (PlayerCtrl::Instance) PlayerCtrl::Instance->RunSpeed = OtherSetting::Instance().Speed;
    if (auto* a = BeastAnimator()) a->SetSpeed(1.5f);
    engine::Ref<engine::Image> ref(SpeedCD.get());
    engine::Ref<UICanvasControllerInput> self(this);
    // Draining starts from what the bar shows, so it does not jump; after a full recharge that is
    // 1. The boost lasts SpeedCd seconds whatever the starting fill.
    const float from = ref ? ref->fillAmount : 1.0f;
    _speedCd.Kill();
    _boosting = true;
    _speedCd = engine::DOValue(
                   from, 0, OtherSetting::Instance().SpeedCd,
                   [ref](float v) {
                       if (ref) ref->fillAmount = v;
                   },
                   engine::Ref<engine::Object>(this))
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([self] {
                       // The end of the boost undoes the effect, run speed and animation speed set
                       // above, then starts the recharge. A new boost side effect needs its
                       // reversal here too.
                       if (!self) return;
                       MyTools::SetActive(self->RunEffect.get(), false);
                       if (PlayerCtrl::Instance) PlayerCtrl::Instance->RunSpeed = 6;
                       if (auto* a = BeastAnimator()) a->SetSpeed(1);
                       self->Speed();
                   });
}

// Puts the button in its ready state, or hides it when neither the player table nor EnableSkill
// has supplied a skill. Runs at the start and whenever the cool-down fill completes.
void UICanvasControllerInput::Skill() {
    PlayerTable& table = PlayerTable::Instance();
    if (table.skill().empty() && TmpSkillName.empty()) {
        Show(SkillBtn, false);
        return;
    }
    ShowSkillReady(TmpSkillName, TmpSkillIcon);
}

// An empty name or null icon leaves the widget as it is, which matters when Skill runs before any
// EnableSkill message.
void UICanvasControllerInput::ShowSkillReady(const std::string& name, const engine::PicturePtr& icon) {
    if (SKillIcon && icon) SKillIcon->sprite = icon;
    if (SkillName && !name.empty()) SkillName->SetText(name);
    Show(SkillBtn, true);
    Enable(SkillBtn, true);
    if (CDText) CDText->SetText(Shortest(EffectiveSkillCd()));
    // OnSkill starts its drain from the current fill, and the last cool-down left it at 0. Without
    // this reset the next one would show an empty overlay throughout.
    if (SKillCD) SKillCD->fillAmount = 1;
    ShowText(CDText, false);
    ShowImage(SKillCD, false);
}

void UICanvasControllerInput::OnEnableSkill(bool has, const std::string& name,
                                            const engine::PicturePtr& img) {
    if (!has) {
        Show(SkillBtn, false);
        return;
    }
    // Kept because Skill draws the button again from these two when the cool-down ends.
    TmpSkillName = name;
    TmpSkillIcon = img;
    ShowSkillReady(name, img);
}

void UICanvasControllerInput::OnSkill() {
    MyTools::SetActive(SkillTip.get(), false);
    PlayerCtrl::isGod = true;
    // Disabled before the cool-down starts, so further presses are refused until Skill enables the
    // button again.
    Enable(SkillBtn, false);
    MusicManager::Sound(12);
    ShowText(CDText, true);
    ShowImage(SKillCD, true);
    // Read once so that the number and the fill run for the same time.
    const float cd = EffectiveSkillCd();
    engine::Ref<engine::Text> text(CDText.get());
    engine::Ref<engine::Image> fill(SKillCD.get());
    engine::Ref<UICanvasControllerInput> self(this);
    _skillCount.Kill();
    _skillFill.Kill();
    _skillCount = engine::DOValue(
                      cd, 0, cd,
                      [text](float v) {
                          // Truncated, not rounded: an 8 s cool-down shows 7 almost at once, and 0
                          // during its last second.
                          if (text) text->SetText(std::to_string(static_cast<int>(std::trunc(v))));
                      },
                      engine::Ref<engine::Object>(this))
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([text] {
                          if (!text) return;
                          text->SetText("0");
                          MyTools::SetActive(text->gameObject(), false);
                      });
    const float from = fill ? fill->fillAmount : 1.0f;
    // This tween, not the number, ends the cool-down: its completion calls Skill, which enables
    // the button and hides both displays.
    _skillFill = engine::DOValue(
                     from, 0, cd,
                     [fill](float v) {
                         if (fill) fill->fillAmount = v;
                     },
                     engine::Ref<engine::Object>(this))
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self] {
                         if (self) self->Skill();
                     });
    if (PlayerCtrl::Instance) PlayerCtrl::Instance->Skill();
}

void UICanvasControllerInput::OnSkillSelect() {
    MusicManager::Sound(12);
    if (GameManager::Instance && GameManager::Instance->SkillselectPanel)
        GameManager::Instance->SkillselectPanel->SetActive(true);
    PlayerCtrl::isGod = true;
}

void UICanvasControllerInput::OnChallenge() {
    MusicManager::Sound(12);
    MyTools::SetActive(ChallengeTip.get(), false);
    MyTools::SetActive(ChallengeBtnEffect.get(), false);
    PlayerCtrl::isGod = true;
}

void UICanvasControllerInput::OnTurn() {
    MusicManager::Sound(12);
    if (GameManager* m = GameManager::Instance)
        m->ShowBossTipPanel(
            true, "轮回转世,重新开启新的进化路线!",
            [] {
                // Rebirth happens only if the panel runs this callback, and Instance is looked up
                // again because it may have changed by then.
                if (GameManager::Instance) GameManager::Instance->Turn();
            },
            "轮回转世");
}

void UICanvasControllerInput::OnEvolve() {
    PlayerCtrl::isGod = true;
    Enable(EvolveBtn, false);
    MusicManager::Sound(12);
    if (ADManager::_instance) ADManager::_instance->onEvent("clickEvolution");
    // Movement is stopped before the selection panel opens, and nothing in this class allows it
    // again.
    PlayerCtrl::canMove = false;
    if (GameManager::Instance && GameManager::Instance->selectPanel)
        GameManager::Instance->selectPanel->SetActive(true);
    Show(EvolveBtn, false);
}

void UICanvasControllerInput::OnEat() {
    MusicManager::Sound(4);
    if (PlayerCtrl::Instance) PlayerCtrl::Instance->Eat();
}

void UICanvasControllerInput::OnExpUp() {
    engine::Ref<UICanvasControllerInput> self(this);
    Ask(_Popup, "经验提升", "是否观看视频获得经验迅速提升?", [self] {
        if (self) self->ExpDoubleVideo();
    });
}

void UICanvasControllerInput::OnEggCall() {
    engine::Ref<UICanvasControllerInput> self(this);
    Ask(_Popup, "天降神蛋", "召唤神蛋, 吞噬可获得大量经验!", [self] {
        if (self) self->EggFallVideo();
    });
}

// The reward is granted inside the video's callback: the experience rate is raised, the button is
// disabled, and a 180 s delay puts both back. Update counts down on the label meanwhile.
void UICanvasControllerInput::ExpDoubleVideo() {
    engine::Ref<UICanvasControllerInput> self(this);
    ShowSafeVideo([self] {
        if (!self) return;
        Enable(self->ExpUpBtn, false);
        if (GameManager::Instance) GameManager::Instance->ShowMissonTips("3分钟内,击败怪物将大幅提升经验值!");
        GamePanel::rate = OtherSetting::Instance().ExpRate;
        // The same three minutes appear in the tip's text and in totalTime, so all of them have to
        // change together.
        TimeManager::DelayCallBack(180.0f, [self] {
            // Reset before the controller is tested, because rate is static and would otherwise
            // stay raised if the scene's controls were gone.
            GamePanel::rate = 1;
            if (!self) return;
            Enable(self->ExpUpBtn, true);
            if (self->expText) self->expText->SetText("经验提升");
            // Update has run this down to about 0, so it is refilled for the next boost.
            self->totalTime = 180;
        });
    });
}

void UICanvasControllerInput::EggFallVideo() {
    engine::Ref<UICanvasControllerInput> self(this);
    ShowSafeVideo([self] {
        if (self) Enable(self->EggCallBtn, false);
        if (GameManager::Instance) GameManager::Instance->ShowMissonTips("5s后神蛋降临!");
        // Sent even if the controller has gone, so a watched video still summons the egg; only the
        // button changes need `self`.
        Messenger::Broadcast("EggComingEvent");
        // This delay only keeps the button locked against another call; it does not time the egg.
        TimeManager::DelayCallBack(10.0f, [self] {
            if (self) Enable(self->EggCallBtn, true);
        });
    });
}

void UICanvasControllerInput::Update() {
    // A disabled button is the sign that a boost is running, so anything else that disables
    // ExpUpBtn would start the countdown too.
    if (!ExpUpBtn || ExpUpBtn->interactable) return;
    // Stops at 0 so the label cannot go negative if the delayed reset comes a little later.
    totalTime = std::max(0.0f, totalTime - engine::Time::deltaTime());
    if (expText) expText->SetText(std::to_string(static_cast<int>(std::trunc(totalTime))) + "s");
}
