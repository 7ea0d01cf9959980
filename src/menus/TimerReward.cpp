/*
 * Runs a countdown box that pays experience once it has run out. TimerUpdate lowers finishTime
 * once per second, then opens the box and cancels its own repetition. OnButtonClick rolls
 * RewardExp, shows the panel and restarts the ticking, and the panel's two buttons pass that
 * stored amount to Grant, single or doubled.
 */
#include "menus/TimerReward.h"

#include "core/Messenger.h"
#include "flow/GameManager.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "platform/random/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"

namespace {
constexpr int kClickSound = 12;
constexpr float kInsertDelay = 0.8f;
constexpr int kRewardScreen = 8;
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kYellow{1, 0.92f, 0.016f, 1};
}  // namespace

// Pads the seconds to two digits: 65 gives "1分05秒" and 300 gives "5分00秒", while 0 or less gives
// the unpadded "0分0秒".
std::string TimerReward::NumberToMinute(int num) {
    if (num <= 0) return "0分0秒";
    const int seconds = num % 60;
    const std::string minutes = num >= 60 ? std::to_string(num / 60) + "分" : "0分";
    return minutes + (seconds < 10 ? "0" : "") + std::to_string(seconds) + "秒";
}

void TimerReward::Awake() {
    RegisterOperation("TimerUpdate", [this] { TimerUpdate(); });
    RegisterOperation("OnButtonClick", [this] { OnButtonClick(); });
}

void TimerReward::Start() {
    InvokeRepeating("TimerUpdate", 1, 1);
    engine::Ref<engine::Object> self(this);
    if (NormalGetBtn) NormalGetBtn->onClick.AddListener(self, [this] { NormalReward(); });
    if (DoubleGetBtn) DoubleGetBtn->onClick.AddListener(self, [this] { DoubleReward(); });
}

// The tick that brings finishTime to 0 still writes the countdown text, and the next one opens the
// box. A press between the two is already accepted, since OnButtonClick tests finishTime alone.
void TimerReward::TimerUpdate() {
    if (finishTime > 0) {
        --finishTime;
        if (Time) {
            Time->SetText(NumberToMinute(finishTime));
            Time->color = kWhite;
        }
        return;
    }
    if (shines) shines->SetActive(true);
    if (UnopenBox && openSprite) UnopenBox->sprite = openSprite;
    if (Time) {
        Time->SetText("点击领取");
        Time->color = kYellow;
    }
    CancelInvoke("TimerUpdate");
}

void TimerReward::OnButtonClick() {
    if (ADManager::_instance) ADManager::_instance->onEvent("clickReward");
    MusicManager::Sound(kClickSound);
    if (finishTime > 0) {
        if (GameManager::Instance) GameManager::Instance->ShowMissonTips("在线奖励时间未到, 请耐心等待哦");
        return;
    }
    if (ReceivePanel) ReceivePanel->SetActive(true);
    // At level 4 the roll lies between 160 and 240. The fraction is cut off in the text only;
    // Grant gets the full value.
    RewardExp = engine::Random::Range(0.8f, 1.2f) * 50.0f * float(PlayerTable::Instance().lv);
    if (RewardPanelText)
        RewardPanelText->SetText("获得 " + std::to_string(static_cast<int>(RewardExp)) + " 经验");
    if (ADManager::_instance) ADManager::_instance->showInsertDelay(kInsertDelay, kRewardScreen);
    // Restarting the wait here means a further press on the box gets the tip instead of a second
    // roll.
    finishTime = kWaitSeconds;
    if (shines) shines->SetActive(false);
    if (UnopenBox && closeSprite) {
        UnopenBox->sprite = closeSprite;
        UnopenBox->SetNativeSize();
    }
    // If the box was pressed before its opening tick, the old repetition is still running; without
    // the cancel, two of them would count down together.
    CancelInvoke("TimerUpdate");
    InvokeRepeating("TimerUpdate", 1, 1);
}

void TimerReward::Grant(float exp) {
    if (PlayerCtrl::Instance)
        if (engine::GameObject* effect = PlayerCtrl::Instance->ExperienceEffect.get()) {
            effect->SetActive(false);  // shown again, so it plays from the start
            effect->SetActive(true);
        }
    Messenger::Broadcast<float>("UpdatePlayerExp", exp);
}

void TimerReward::NormalReward() {
    MusicManager::Sound(kClickSound);
    Grant(RewardExp);
}

void TimerReward::DoubleReward() {
    MusicManager::Sound(kClickSound);
    PlayerCtrl::isGod = true;
    // The amount is copied now, so a new roll while the video plays does not change what is paid.
    const float exp = RewardExp;
    engine::Ref<TimerReward> self(this);
    auto granted = [self, exp] {
        PlayerCtrl::isGod = false;
        if (self) self->Grant(2 * exp);
    };
    if (ADManager::_instance)
        ADManager::_instance->showVideo(granted, nullptr);
    else
        granted();
}
