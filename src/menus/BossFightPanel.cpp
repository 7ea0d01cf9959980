/*
 * Runs the pop-up offer to fight a boss. ShowBossChallengePanel resets the panel, drops the card
 * in and stores an enter action for the given arena. The enter button runs that action, which
 * hides the panel and broadcasts the arena number, while Later shrinks the panel away without
 * hiding it.
 */
#include "menus/BossFightPanel.h"

#include "core/Messenger.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "menus/BossChallenge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

namespace bc = bosschallenge;

namespace {
constexpr int kShowSound = 22;
constexpr int kEnterSound = 23;

void Analytics(const char* name) {
    if (name && ADManager::_instance) ADManager::_instance->onEvent(name);
}
}  // namespace

void BossFightPanel::Awake() {
    // atoi yields 0 for text that is not a number, so such an argument opens the offer for arena
    // 0.
    RegisterOperation("ShowBossChallengePanel",
                      [this](const std::string& arg) { ShowBossChallengePanel(std::atoi(arg.c_str())); });
    RegisterOperation("Hide", [this] { Hide(); });
    RegisterOperation("Later", [this] { Later(); });
}

void BossFightPanel::Start() {
    if (Bg) engine::DOFade(*Bg, 0, 0.2f);
    if (ReturnBtn) ReturnBtn->onClick.AddListener(engine::Ref<engine::Object>(this), [this] { Later(); });
    if (Progress) {
        Progress->fillAmount = 0;
        engine::DOFillAmount(*Progress, 1, 5)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void BossFightPanel::ShowBossChallengePanel(int index) {
    Analytics("firstBossChallengeGuidance");
    // A shrink still running from Later would go on pulling the scale to 0 after the reset below.
    _scale.Kill();
    transform().SetLocalScale(glm::vec3(1));
    gameObject()->SetActive(true);
    if (Bg) engine::DOFade(*Bg, 0.8f, 1);
    if (Node) {
        engine::Transform& card = Node->transform();
        const glm::vec3 at = card.localPosition();
        card.SetLocalPosition({at.x, dropHeight, at.z});
        // The target height is a fixed 0, not the height read above, so an offer repeated in
        // mid-drop still lands in the right place.
        engine::DOLocalMove(card, {at.x, 0, at.z}, 1).SetEase(engine::Ease::OutBounce);
    }
    MusicManager::Sound(kShowSound);
    // An index outside 0 to 4 still shows the panel, but the picture and enter action stay as they
    // were.
    if (!bc::Valid(index)) return;
    if (BossImg && index < int(BossIcons.size())) BossImg->sprite = BossIcons[index];
    _enter = [this, index] { Enter(index); };
    if (EnterBtn) {
        EnterBtn->onClick.RemoveAllListeners();
        EnterBtn->onClick.AddListener(engine::Ref<engine::Object>(this), [this] {
            // Runs a copy, because Enter clears _enter and would otherwise destroy the function
            // while it is executing.
            if (auto run = _enter) run();
        });
    }
}

void BossFightPanel::Enter(int index) {
    Analytics(bc::kEnterAnalytics[index]);
    MusicManager::Sound(kEnterSound);
    gameObject()->SetActive(false);
    Messenger::Broadcast<int>("EnterBossScene", index);
    _enter = nullptr;
}

void BossFightPanel::Later() {
    Analytics("firstClickLater");
    if (Bg) engine::DOFade(*Bg, 0, 0.1f);
    // The callback captures this reference rather than the panel, and checks it again when the
    // shrink ends.
    engine::Ref<engine::GameObject> effect = BtnEffect;
    _scale.Kill();
    _scale = engine::DOScale(transform(), 0.0f, 0.5f).OnComplete([effect] {
        if (effect) effect->SetActive(true);
    });
}

void BossFightPanel::Hide() { gameObject()->SetActive(false); }
