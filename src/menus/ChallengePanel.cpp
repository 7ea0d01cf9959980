/*
 * Runs the boss list and the card that opens over it. Enabling the panel refreshes the list from
 * the player's level and the stored boss results. Picking a boss fills the card and stores an
 * enter action, which the enter button runs to hide the panel and broadcast the arena number.
 * Closing the card returns to the list, whereas closing the list or entering an arena hides the
 * whole panel and clears PlayerCtrl::isGod.
 */
#include "menus/ChallengePanel.h"

#include "core/Messenger.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "menus/BossChallenge.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"

namespace bc = bosschallenge;

namespace {
constexpr int kOpenSound = 17;
constexpr int kButtonSound = 16;
constexpr float kInsertDelay = 0.8f;
constexpr int kChallengeScreen = 7;

void Analytics(const char* name) {
    if (name && ADManager::_instance) ADManager::_instance->onEvent(name);
}
engine::GameObject* ChildAt(engine::GameObject* go, int index) {
    // Null passes through, so calls can be nested to reach a grandchild without a check at each
    // level.
    if (!go || go->transform().childCount() <= index) return nullptr;
    return &go->transform().GetChild(index)->gameObject();
}
}  // namespace

void ChallengePanel::Awake() {
    RegisterOperation("OpenChallengePanel", [this] { OpenChallengePanel(); });
    RegisterOperation("ShowBossChallengePanel",
                      [this](const std::string& arg) { ShowBossChallengePanel(std::atoi(arg.c_str())); });
}

engine::Button* ChallengePanel::ListButton(int index) const {
    switch (index) {
        case 0:
            return ScoBtn.get();
        case 1:
            return ApeBtn.get();
        case 2:
            return DarBtn.get();
        case 3:
            return KunBtn.get();
        case 4:
            return FoxBtn.get();
        default:
            return nullptr;
    }
}

void ChallengePanel::Start() {
    engine::Ref<engine::Object> self(this);
    for (int i = 0; i < bc::kCount; ++i)
        if (engine::Button* b = ListButton(i))
            b->onClick.AddListener(self, [this, i] { ShowBossChallengePanel(i); });
    // Shared by both buttons of the card: it hides only the card, leaving the list open and isGod
    // untouched.
    auto back = [this] {
        if (BossPanel) BossPanel->SetActive(false);
        MusicManager::Sound(kButtonSound);
    };
    if (ReturnBtn) ReturnBtn->onClick.AddListener(self, back);
    if (CloseBtn) CloseBtn->onClick.AddListener(self, back);
    if (ListCloseBtn) ListCloseBtn->onClick.AddListener(self, [this] { CloseList(); });
}

void ChallengePanel::OnEnable() { OpenChallengePanel(); }

void ChallengePanel::OpenChallengePanel() {
    if (BossPanel) BossPanel->SetActive(false);
    const int lv = PlayerTable::Instance().lv;
    for (int i = 0; i < bc::kCount; ++i) {
        // Items above the player's level are left as they stand. At level 25 the bosses unlocked
        // at 10 and 20 are refreshed and the other three skipped.
        if (lv < bc::kUnlockLevel[i]) continue;
        engine::GameObject* item = BossItems[i].get();
        if (engine::GameObject* cover = ChildAt(item, 1)) cover->SetActive(false);
        const bool dead = engine::Prefs().GetInt(bc::kDeadKey[i], 0) == 1;
        // The mark is the second child of the item's first child. It follows the stored result
        // both ways, so it is hidden again if the key no longer reads 1.
        if (engine::GameObject* mark = ChildAt(ChildAt(item, 0), 1)) mark->SetActive(dead);
        // A beaten boss cannot be picked from the list again while its key stays 1.
        if (engine::Button* b = ListButton(i)) b->interactable = !dead;
    }
}

void ChallengePanel::ShowBossChallengePanel(int index) {
    Analytics("firstBossChallengeGuidance");
    // Has to come before the card is shown below: enabling the panel runs OpenChallengePanel
    // through OnEnable, and that hides the card.
    gameObject()->SetActive(true);
    MusicManager::Sound(kOpenSound);
    // An invalid index leaves the list open without a card, and the previous enter action is kept.
    if (!bc::Valid(index)) return;
    if (tip1) tip1->SetText(bc::kLevelText[index]);
    if (tip2) tip2->SetText(bc::kQuestion[index]);
    if (BossImg && index < int(BossIcons.size())) BossImg->sprite = BossIcons[index];
    if (BossPanel) BossPanel->SetActive(true);
    if (ADManager::_instance) ADManager::_instance->showInsertDelay(kInsertDelay, kChallengeScreen);
    _enter = [this, index] { Enter(index); };
    if (EnterBtn) {
        // The button outlives each offer, so old listeners are dropped first; otherwise one click
        // would run the action once per card opened.
        EnterBtn->onClick.RemoveAllListeners();
        EnterBtn->onClick.AddListener(engine::Ref<engine::Object>(this), [this] {
            // The copy keeps the function alive while Enter sets _enter to null.
            if (auto run = _enter) run();
        });
    }
}

void ChallengePanel::Enter(int index) {
    // The index was checked before the action was stored, so it is in range here. The fox's entry
    // is null, which Analytics skips.
    Analytics(bc::kEnterAnalytics[index]);
    MusicManager::Sound(kButtonSound);
    gameObject()->SetActive(false);
    Messenger::Broadcast<int>("EnterBossScene", index);
    _enter = nullptr;
    PlayerCtrl::isGod = false;
}

void ChallengePanel::CloseList() {
    MusicManager::Sound(kButtonSound);
    gameObject()->SetActive(false);
    PlayerCtrl::isGod = false;
}
