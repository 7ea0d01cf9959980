#pragma once
// GameManager: the session manager of the world scene. It owns the world's full-screen panels (tip
// bar, boss tip, loading, reward, lose, win, user guide) and the three ways a life goes on: revival,
// restart with the death penalty, and rebirth. Reached through Instance while the world scene lives.
//
// Contract
// - All fields are scene references set by the world's builder before the first frame; absent ones
//   are skipped quietly.
// - Keys read: "isFirstGame", "Haoping", "ShowGuide", "lv"; written: "GameOver" (1 after a rebirth has
//   loaded, 2 when the player continues after the win), "ShowGuide" 1, "Haoping" 1, the five boss
//   keys (0 on rebirth), "isFirstGame" 1 and "isHaveRole" 0 (rebirth), and the player record
//   (DeadPunishment, revive, fruit).
// - PlayerCtrl::isGod: set while the user guide, the boss tip panel or a video request is open; the
//   guide's and the boss tip's close controls clear it, a revive clears it 3 s after the video.
// - Subscribes to "ShowItemInfo" (bool isShow, Item* tmpItem) when first running.
// - The boss tip panel's confirm runs only the action of its latest showing, then closes the panel.
// - Teardown (the world is left) empties the event bus, so the next scene subscribes afresh.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

namespace engine {
class Button;
class Image;
class Picture;
class Text;
}  // namespace engine
class Item;
class ItemPanel;
class Popup;

class GameManager : public engine::Component {
  public:
    using Action = std::function<void()>;

    static inline GameManager* Instance = nullptr;
    // Whether the next boss tip confirm schedules the hint that sends the player off to level up.
    // Survives scene changes.
    static inline bool BackFromBoss = true;

    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::GameObject> WinPanel;
    engine::Ref<engine::Button> ResumeBtn, TurnBtn, WinCloseBtn;
    engine::Ref<engine::GameObject> RewardPanel;
    engine::Ref<engine::Button> AdGetBtn, RewardCloseBtn;
    engine::Ref<engine::GameObject> LosePanel;
    engine::Ref<engine::Button> ReStartBtn, AdReceiveBtn;
    engine::Ref<engine::GameObject> BossTipPanel;
    engine::Ref<engine::GameObject> TipBg;
    engine::Ref<engine::Text> title, tip;
    engine::Ref<engine::Button> ConfirmBtn, BossTipCloseBtn;
    // The boss challenge menu; it exposes the named operation "ShowBossChallengePanel" (argument: the
    // arena number) and "Hide".
    engine::Ref<engine::GameObject> BossFightPanel;
    engine::Ref<engine::GameObject> UserGuidePanel;
    engine::Ref<engine::Button> GuideCloseBtn;
    // The item panel (its icon, name, description, eat button and one icon per item type).
    engine::Ref<ItemPanel> itemPanel;
    // The evolution panel, hidden at start; the skill wheel panel, shown at start.
    engine::Ref<engine::GameObject> selectPanel;
    engine::Ref<engine::GameObject> SkillselectPanel;
    engine::Ref<Popup> _Popup;
    engine::Ref<engine::Text> tipsText;
    // Panels a tip waits behind (the growth panels: their dimmer would leave it unreadable); it shows,
    // for its full time, once none of them is shown.
    std::vector<engine::Ref<engine::GameObject>> tipsWaitBehind;
    // Frames between two memory clean-ups.
    float interval = 50;
    // The touch controls' experience-boost video (set by them when they first run); the egg boost
    // offer's confirm calls it.
    Action ExpDoubleVideo;

    ~GameManager() override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Init();
    // The tip bar: shows the message for 3 s; a new message replaces the old and restarts the 3 s.
    // Behind a panel of tipsWaitBehind the message waits (still replaced by a newer one).
    void ShowMissonTips(const std::string& tipsMessage);
    void HideMissonTips();
    void ShowBossTipPanel(bool isShow, const std::string& Tips, Action callBack, const std::string& Title);
    // A short fake loading bar over a teleport.
    void ShowLoadingPanel();
    void Revive();
    // Rebirth: a new egg, back to the start scene.
    void Turn();
    // The death penalty: level and stats back to the start of the band the beast died in.
    static void DeadPunishment(int lv);
    void EggPopPanelAct();
    void OpenHaoping();
    void ClickHaoping();

    // The lose panel after the beast's death (the beast's controller calls this 3 s after dying, after
    // the lose sound).
    void ShowLosePanel();
    // The win panel (the last boss was eaten).
    void ShowWinPanel();
    // Closes the user guide and ends its invulnerability.
    void CloseGuide();

    // How many memory clean-ups ran (for tests and the benchmark).
    int reclaimCount() const { return _reclaims; }

  private:
    void BindButtons();
    void OnResume();
    void OnAdReceive();
    void OnRestart();
    void OnAdGet();
    void ConfirmBossTip();
    // "ShowItemInfo": the beast touched (or left) a fruit; Get eats the one touched last.
    void ShowItemInfo(bool isShow, Item* tmpItem);
    // Shows the loading panel and fills its bar over a random 1 to 2.5 s, then runs `done`.
    void FillLoading(Action done);
    void PlaySound(int index);
    void Analytics(const char* name);

    Action _bossTipAction;
    engine::Tween _tipBgTween;
    engine::Tween _loadingTween;
    int _reclaims = 0;
    bool _rewardAfterGuide = false;  // the reward panel was up when the guide opened
    bool TipsWait() const;
    bool _tipWaiting = false;
    std::string _waitingTip;
};
