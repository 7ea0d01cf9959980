/*
 * Runs the world scene's panels and carries a dead or victorious beast into its next life. Awake
 * publishes the instance and names the operations that Invoke calls later; Start puts the panels
 * in their opening state, then sets up the timers, the item listener and the buttons. Button
 * handlers either act at once or go through the loading bar, whose completion changes the scene.
 * Delayed steps and video callbacks run long after the call that set them up, so they share state
 * through the player record, the saved preferences and the static flags of PlayerCtrl.
 */
#include "flow/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/Messenger.h"
#include "core/TimeManager.h"
#include "creatures/Item.h"
#include "flow/LevelMgr.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "menus/ItemPanel.h"
#include "menus/Popup.h"
#include "platform/anim/Animator.h"
#include "platform/app/Memory.h"
#include "platform/object/Prefabs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"
#include "player/SafeVideo.h"
#include "progression/ContentEnums.h"
#include "progression/EffectTable.h"
#include "progression/PlayerTable.h"

namespace {
constexpr float kTipSeconds = 3.0f;
constexpr float kBossTipSeconds = 0.5f;
constexpr float kGuideDelay = 1.5f;
constexpr float kHaopingDelay = 900.0f;
constexpr float kBackFromBossHintDelay = 5.0f;
constexpr const char* kBossKeys[] = {"ScoIsDead", "ApeIsDead", "DarIsDead", "KunIsDead", "FoxIsDead"};

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

// The beast's model (built by its controller under the model node), if the world has one.
engine::GameObject* PlayerModel() {
    return PlayerCtrl::Instance ? PlayerCtrl::Instance->PlayerModel.get() : nullptr;
}
}  // namespace

// Clears Instance only when it still points here, so a manager that has already taken over stays
// reachable.
GameManager::~GameManager() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::Awake() {
    Instance = this;
    SetActive(LoadingPanel, false);
    SetActive(WinPanel, false);
    SetActive(RewardPanel, false);
    SetActive(LosePanel, false);
    // Invoke and CancelInvoke look operations up by these names, so both must be registered before
    // Start schedules the rating offer or a tip sets its hide timer.
    RegisterOperation("HideMissonTips", [this] { HideMissonTips(); });
    RegisterOperation("OpenHaoping", [this] { OpenHaoping(); });
}

void GameManager::OnDestroy() {
    Messenger::ClearAllDelegate();
    if (Instance == this) Instance = nullptr;
}

void GameManager::Start() {
    Init();
    // The rating offer comes 900 s, or 15 minutes, after the world starts, and only while its key
    // is still 0.
    if (engine::Prefs().GetInt("Haoping", 0) == 0 && ADManager::isNotTapTap)
        Invoke("OpenHaoping", kHaopingDelay);
    const engine::Ref<engine::Object> self(this);
    TimeManager::DelayCallBack(
        kGuideDelay,
        [this] {
            // The key is read when the delay ends and written as soon as the guide opens, so the
            // guide appears once per saved profile even if the player never closes it.
            if (engine::Prefs().GetInt("ShowGuide", 0) != 0) return;
            PlayerCtrl::isGod = true;
            // A first life's reward offer waits behind the guide and comes back when it closes,
            // so the two never show over each other.
            _rewardAfterGuide = RewardPanel && RewardPanel->activeSelf();
            SetActive(RewardPanel, false);
            SetActive(UserGuidePanel, true);
            engine::Prefs().SetInt("ShowGuide", 1);
        },
        self);
    // The lambda holds a raw this, so the Ref is tested before each use.
    Messenger::AddListener<bool, Item*>("ShowItemInfo", [this, self](bool isShow, Item* item) {
        if (self) ShowItemInfo(isShow, item);
    });
    BindButtons();
}

// A hide request, or a show request without an item, stops after switching the panel and leaves
// its texts and button action as they were.
void GameManager::ShowItemInfo(bool isShow, Item* tmpItem) {
    if (!itemPanel) return;
    itemPanel->gameObject()->SetActive(isShow);
    if (!isShow || !tmpItem) return;
    ItemPanel& panel = *itemPanel;
    if (panel.itemIcon) panel.itemIcon->sprite = panel.GetIcon(int(tmpItem->ItemType));
    if (panel.itmeName) panel.itmeName->SetText(tmpItem->ItemName);
    if (panel.itmeDesc) panel.itmeDesc->SetText(tmpItem->ItemDesc);
    if (!panel.GetBtn) return;
    // The action of this item replaces the one bound for any earlier item.
    const engine::Ref<Item> item(tmpItem);
    // Listeners add up, so without this one press would eat the fruits touched earlier as well.
    panel.GetBtn->onClick.RemoveAllListeners();
    panel.GetBtn->onClick.AddListener(engine::Ref<engine::Object>(this), [this, item] {
        if (itemPanel) itemPanel->gameObject()->SetActive(false);
        if (!item) return;
        // Read before BeEat, because the item may not outlive being eaten; nothing below touches
        // it again.
        const bool heals = item->ItemType == ItemType::血龙果;
        item->BeEat();
        if (!heals) return;
        PlayerTable& player = PlayerTable::Instance();
        // A tenth of the maximum, cut to a whole number: 400 gives 40, 405 also gives 40.
        const int gain = int(float(player.maxHp) / 10);
        if (PlayerCtrl::Instance) {
            engine::FloatingTextParams green;
            green.color = {0.3f, 1.0f, 0.35f, 1};
            green.style = engine::FloatingTextStyle::Recovery;
            engine::RenderSystem::FloatText(
                PlayerCtrl::Instance->transform().position() + glm::vec3(0, 2.2f, 0),
                "+ " + std::to_string(gain), green);
        }
        // A beast at full health still eats the fruit and sees the floating number, but its health
        // is not written and no update is sent. Otherwise the gain is capped: 380 of 400 plus 40
        // ends at 400.
        if (player.hp < player.maxHp) {
            player.hp = std::min(float(player.hp) + float(gain), float(player.maxHp));
            Messenger::Broadcast<>("UpdatePlayerHp");
        }
    });
}

void GameManager::Init() {
    Analytics("enterGameInterface");
    if (progress) progress->fillAmount = 0;
    // The reward offer opens only while isFirstGame is 0; Turn sets it to 1, so a reborn beast
    // does not get it. This runs well before the guide's delay ends, which is why the guide can
    // read the panel's state.
    SetActive(RewardPanel, PlayerTable::Instance().isFirstGame == 0);
    SetActive(LoadingPanel, false);
    SetActive(WinPanel, false);
    SetActive(LosePanel, false);
    SetActive(BossTipPanel, false);
    if (BossFightPanel) BossFightPanel->SetActive(false);
    if (itemPanel) itemPanel->gameObject()->SetActive(false);
    SetActive(selectPanel, false);
    SetActive(SkillselectPanel, true);
}

void GameManager::LateUpdate() {
    // Polled each frame because nothing reports that a blocking panel has closed. ShowMissonTips
    // clears the waiting flag itself, so the message is shown once.
    if (_tipWaiting && !TipsWait()) ShowMissonTips(_waitingTip);
    // Rounded and kept at 1 or more, since the modulo below would divide by zero: 50 cleans up on
    // every 50th frame, 0.2 on every frame.
    const long every = std::max(1L, std::lround(interval));
    if (engine::Time::frameCount() % every != 0) return;
    engine::ReclaimUnusedMemory();
    ++_reclaims;
}

void GameManager::BindButtons() {
    const engine::Ref<engine::Object> self(this);
    // Adapts a member function to a click listener and skips buttons the scene does not have.
    auto bind = [&](const engine::Ref<engine::Button>& button, void (GameManager::*handler)()) {
        if (button) button->onClick.AddListener(self, [this, handler] { (this->*handler)(); });
    };
    bind(ResumeBtn, &GameManager::OnResume);
    bind(WinCloseBtn, &GameManager::OnResume);
    bind(TurnBtn, &GameManager::Turn);
    bind(AdGetBtn, &GameManager::OnAdGet);
    bind(AdReceiveBtn, &GameManager::OnAdReceive);
    bind(ReStartBtn, &GameManager::OnRestart);
    bind(ConfirmBtn, &GameManager::ConfirmBossTip);
    bind(GuideCloseBtn, &GameManager::CloseGuide);
    if (RewardCloseBtn) RewardCloseBtn->onClick.AddListener(self, [this] { SetActive(RewardPanel, false); });
    if (BossTipCloseBtn)
        BossTipCloseBtn->onClick.AddListener(self, [this] { ShowBossTipPanel(false, "", {}, ""); });
}

// --- tip bar ---

bool GameManager::TipsWait() const {
    // Tests activeInHierarchy, not the panel's own flag, so a panel hidden through its parent does
    // not hold a tip back.
    return std::any_of(tipsWaitBehind.begin(), tipsWaitBehind.end(),
                       [](const engine::Ref<engine::GameObject>& p) { return p && p->activeInHierarchy(); });
}

// Shows the message now or parks it, depending on TipsWait. Only one message can be parked;
// LateUpdate calls this again with it once the way is clear.
void GameManager::ShowMissonTips(const std::string& tipsMessage) {
    if (!tipsText) return;
    _tipWaiting = TipsWait();
    if (_tipWaiting) {
        // The older message is replaced at once; the new one waits for the panel to close.
        _waitingTip = tipsMessage;
        CancelInvoke("HideMissonTips");
        HideMissonTips();
        return;
    }
    // The bar is the text's parent, so showing or hiding it takes the background along. Moving it
    // to the last sibling draws it over its neighbours.
    engine::Transform* bar = tipsText->transform().parent();
    if (bar) {
        bar->gameObject().SetActive(true);
        bar->SetAsLastSibling();
    }
    tipsText->SetText(tipsMessage);
    // Restarts the timer. With a message at 0 s and another at 2 s, the first timer would hide the
    // second message at 3 s; cancelled, it stays until 5 s.
    CancelInvoke("HideMissonTips");
    Invoke("HideMissonTips", kTipSeconds);
}

void GameManager::HideMissonTips() {
    if (!tipsText) return;
    if (engine::Transform* bar = tipsText->transform().parent()) bar->gameObject().SetActive(false);
}

// --- boss tip panel ---

void GameManager::ShowBossTipPanel(bool isShow, const std::string& Tips, Action callBack,
                                   const std::string& Title) {
    // Stops the running animation first. A shrink left running would end by hiding a panel that
    // has just been opened again.
    _tipBgTween.Kill();
    if (isShow) {
        SetActive(BossTipPanel, true);
        PlayerCtrl::isGod = true;
        if (TipBg) {
            TipBg->transform().SetLocalScale(glm::vec3(0));
            _tipBgTween =
                engine::DOScale(TipBg->transform(), 1.0f, kBossTipSeconds).SetEase(engine::Ease::Linear);
        }
        if (title) title->SetText(Title);
        if (tip) tip->SetText(Tips);
        // The confirm of this showing replaces any earlier one.
        _bossTipAction = std::move(callBack);
        return;
    }
    // Invulnerability ends as the shrink begins, not when the panel is gone half a second later.
    PlayerCtrl::isGod = false;
    if (!TipBg) return SetActive(BossTipPanel, false);
    // An opening cut short may have left the background at a partial scale; starting from 1 makes
    // each closing look the same.
    TipBg->transform().SetLocalScale(glm::vec3(1));
    // The completion captures the panel instead of this, so it does not depend on the manager
    // still existing.
    const engine::Ref<engine::GameObject> panel = BossTipPanel;
    _tipBgTween = engine::DOScale(TipBg->transform(), 0.0f, kBossTipSeconds)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([panel] {
                          if (panel) panel->SetActive(false);
                      });
}

void GameManager::ConfirmBossTip() {
    // Works on a copy, because the action may call ShowBossTipPanel, which overwrites the stored
    // function while it would be running.
    Action run = _bossTipAction;
    // The panel closes with its confirm; the action may open it again with a new question.
    ShowBossTipPanel(false, "", {}, "");
    if (run) run();
    // The flag is used up here and set again only when the player confirms the hint, so further
    // boss tips do not stack up more hints in the meantime.
    if (!BackFromBoss) return;
    BackFromBoss = false;
    const engine::Ref<engine::Object> self(this);
    TimeManager::DelayCallBack(
        kBackFromBossHintDelay,
        [this] {
            if (_Popup)
                _Popup->ShowPopup(
                    "提示", "点击地图, 前往合适的地点去升级", [] { GameManager::BackFromBoss = true; }, false,
                    false);
        },
        self);
}

// --- loading ---

void GameManager::FillLoading(Action done) {
    // A fill still running is stopped so that two tweens never write the same bar.
    _loadingTween.Kill();
    if (progress) progress->fillAmount = 0;
    SetActive(LoadingPanel, true);
    const float seconds = engine::Random::Range(1.0f, 2.5f);
    engine::Ref<engine::Image> bar = progress;
    _loadingTween = engine::DOValue(
                        0, 1, seconds,
                        [bar](float f) {
                            if (bar) bar->fillAmount = f;
                        },
                        engine::Ref<engine::Object>(this))
                        .SetEase(engine::Ease::Linear)
                        .OnComplete(std::move(done));
}

// Stays in the same scene, so it must hide the panel itself. Turn and OnRestart leave it up, as
// their completion loads another scene.
void GameManager::ShowLoadingPanel() {
    const engine::Ref<engine::GameObject> panel = LoadingPanel;
    FillLoading([panel] {
        if (panel) panel->SetActive(false);
    });
}

// --- win panel and rebirth ---

void GameManager::ShowWinPanel() { SetActive(WinPanel, true); }

void GameManager::OnResume() {
    engine::Prefs().SetInt("GameOver", 2);
    SetActive(WinPanel, false);
    Analytics("clickContinue");
    Messenger::Broadcast<>("ShowTurn");
}

// The player flags change at once, while the boss keys and the scene change wait until the bar is
// full.
void GameManager::Turn() {
    Analytics("clickReborn");
    PlayerTable& player = PlayerTable::Instance();
    player.isFirstGame = 1;
    player.isHaveRole = 0;
    SetActive(WinPanel, false);
    FillLoading([] {
        for (const char* key : kBossKeys) engine::Prefs().SetInt(key, 0);
        // Returns as soon as the fade begins, so GameOver is written before the start scene has
        // loaded.
        LevelMgr::LoadNextLv(1);
        engine::Prefs().SetInt("GameOver", 1);
    });
}

// --- reward panel ---

void GameManager::OnAdGet() {
    const engine::Ref<engine::Object> self(this);
    ShowSafeVideo([this, self] {
        // The video can end after the world has been left, so the manager is checked before its
        // members are used.
        if (!self) return;
        ShowMissonTips("成功解锁<color=#ffff00>红莲火龙蛋</color>!");
        SetActive(RewardPanel, false);
    });
}

// --- lose panel, revive and restart ---

void GameManager::ShowLosePanel() { SetActive(LosePanel, true); }

// Asks for consent first when there is a popup and isNotTapTap is set; otherwise it goes straight
// to Revive. Both ways lead to the same video request.
void GameManager::OnAdReceive() {
    Analytics("clickResurrection");
    if (!ADManager::isNotTapTap || !_Popup) return Revive();
    _Popup->ShowPopup(
        "原地复活", "是否观看视频原地满血复活?", [this] { Revive(); }, true, true);
}

void GameManager::OnRestart() {
    Analytics("clickStartAgainWhendeath");
    PlaySound(1);
    // The penalty is in the player record before the bar starts to fill, and so before the start
    // scene loads.
    DeadPunishment(PlayerTable::Instance().lv);
    FillLoading([] { LevelMgr::LoadNextLv(1); });
}

// Invulnerability starts with the request. Everything else waits for the video's callback: health
// and effect at once, control after 0.3 s, and the end of invulnerability after 3 s.
void GameManager::Revive() {
    PlayerCtrl::isGod = true;
    if (!ADManager::_instance) return;
    const engine::Ref<engine::Object> self(this);
    ADManager::_instance->showVideo(
        [this, self] {
            if (!self) return;
            PlaySound(1);
            SetActive(LosePanel, false);
            PlayerTable& player = PlayerTable::Instance();
            player.hp = float(player.maxHp);
            if (engine::GameObject* model = PlayerModel())
                engine::Prefabs::Instantiate(EffectTable::Instance().GetEffect(int(EffectType::LvUp)),
                                             &model->transform());
            TimeManager::DelayCallBack(
                0.3f,
                [this] {
                    PlaySound(24);
                    // Fetched afresh instead of captured, since the model may have gone during the
                    // delay.
                    if (engine::GameObject* model = PlayerModel())
                        if (auto* animator = model->GetComponentInChildren<engine::Animator>())
                            animator->Play("Blend Tree");
                    PlayerCtrl::canMove = true;
                    Messenger::Broadcast<>("InitData");
                    PlayerCtrl::isDie = false;
                    ShowMissonTips("重生3秒内处于无敌状态!");
                },
                self);
            // Counted from the video's callback like the 0.3 s above, so the beast has about 2.7 s
            // of protection once it can move.
            TimeManager::DelayCallBack(
                3.0f, [] { PlayerCtrl::isGod = false; }, self);
        },
        [] {});
}

void GameManager::DeadPunishment(int lv) {
    struct Band {
        int lv;
        float hpReceiveRate, maxExp, maxHp, atkValue, def;
    };
    // One row per band, in rising order, because the band number computed below is the index. The
    // stats must match the row's level, as they replace the beast's values outright.
    static constexpr Band kBands[] = {
        {1, 50, 80, 400, 35, 5},
        {11, 240, 640, 2400, 190, 55},
        {21, 590, 1710, 5900, 619, 164},
        {31, 1500, 3450, 15000, 1500, 360},
        {41, 3550, 6200, 35500, 3700, 900},
        {51, 5800, 18100, 58000, 6100, 2300},
    };
    PlayerTable& player = PlayerTable::Instance();
    player.exp = 0;
    // Levels 1 to 10 fall back to 1, 11 to 20 to 11, ... 41 to 50 to 41; above 50 ten levels, not
    // below 51. A level below 1 counts as the first band.
    const int band = lv <= 50 ? std::max(0, (lv - 1) / 10) : 5;
    const Band& b = kBands[band];
    // In the last band 75 becomes 65, while 57 would become 47 and is held at 51.
    player.lv = band < 5 ? b.lv : std::max(51, lv - 10);
    player.hpReceiveRate = b.hpReceiveRate;
    player.maxExp = b.maxExp;
    player.maxHp = b.maxHp;
    player.atkValue = b.atkValue;
    player.def = b.def;
}

// --- user guide, rating, egg boost ---

void GameManager::CloseGuide() {
    SetActive(UserGuidePanel, false);
    PlayerCtrl::isGod = false;
    // Brings back the reward offer the guide pushed aside; the flag is then dropped so that a
    // second close cannot reopen it.
    if (_rewardAfterGuide) SetActive(RewardPanel, true);
    _rewardAfterGuide = false;
}

void GameManager::OpenHaoping() {
    if (_Popup)
        _Popup->ShowPopup(
            "意见收集", "喜欢这个游戏吗?\n给予我们好评, 获得经验奖励", [this] { ClickHaoping(); }, false,
            true);
    // Set whatever the player answers, and even without a popup, so later sessions do not schedule
    // the offer again.
    engine::Prefs().SetInt("Haoping", 1);
}

void GameManager::ClickHaoping() {
    if (ADManager::_instance) ADManager::_instance->haoping();
    engine::GameObject* effect =
        PlayerCtrl::Instance ? PlayerCtrl::Instance->ExperienceEffect.get() : nullptr;
    // Switched off now and on again a second later, so that an effect already active is activated
    // anew together with the reward.
    if (effect) effect->SetActive(false);
    const engine::Ref<engine::GameObject> effectRef(effect);
    TimeManager::DelayCallBack(1.0f, [effectRef] {
        if (effectRef) effectRef->SetActive(true);
        // The level is read after the delay. At level 12 the base is 1200, so the reward lies
        // between 960 and 1440.
        const float exp = engine::Random::Range(0.8f, 1.2f) * float(PlayerTable::Instance().lv * 100);
        Messenger::Broadcast<float>("UpdatePlayerExp", exp);
    });
}

// Offers the boost 5 s after the call. ExpDoubleVideo is looked up at the moment of confirming, so
// it may be set after the offer was scheduled.
void GameManager::EggPopPanelAct() {
    const engine::Ref<engine::Object> self(this);
    TimeManager::DelayCallBack(
        5.0f,
        [this] {
            if (!_Popup) return;
            _Popup->ShowPopup(
                "经验提升", "是否进一步消化神蛋?\n3分钟内获取经验提升",
                [this] {
                    if (ExpDoubleVideo) ExpDoubleVideo();
                },
                true, true);
        },
        self);
}

void GameManager::PlaySound(int index) { MusicManager::Sound(index); }

void GameManager::Analytics(const char* name) {
    if (ADManager::_instance) ADManager::_instance->onEvent(name);
}
