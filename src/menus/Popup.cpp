#include "menus/Popup.h"

#include <utility>

#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "platform/object/Transform.h"
#include "player/PlayerCtrl.h"

namespace {
constexpr float kInsertDelay = 0.8f;
constexpr int kPopupScreen = 0;
constexpr float kPopSeconds = 0.3f;
constexpr int kOpenSound = 29;
constexpr int kButtonSound = 12;
}  // namespace

void Popup::Awake() {
    RegisterOperation("Confirm", [this] { Confirm(); });
    RegisterOperation("Close", [this] { Close(); });
    // Wired as the popup first shows, not at its first frame: a press in the frame it opens in (a
    // quick second click, Esc, a console click) closes it too.
    if (CloseBtn) CloseBtn->onClick.AddListener(engine::Ref<engine::Object>(this), [this] { Close(); });
}

void Popup::OnEnable() {
    PlaySound(kOpenSound);
    PlayerCtrl::isGod = true;
    transform().SetLocalScale(glm::vec3(0.1f));
    engine::DOScale(transform(), 1.0f, kPopSeconds).SetUpdate(true);
}

void Popup::ShowPopup(std::string title, std::string tips, Action callBack, bool isVideo, bool hasCloseBtn) {
    if (VideoIcon) VideoIcon->SetActive(isVideo);
    if (CloseBtn) CloseBtn->gameObject()->SetActive(hasCloseBtn);
    // A showing during the close animation keeps the popup up.
    if (_closing.IsActive()) {
        _closing.Kill();
        engine::DOScale(transform(), 1.0f, kPopSeconds).SetUpdate(true);
    }
    gameObject()->SetActive(true);
    if (ADManager::_instance) ADManager::_instance->showInsertDelay(kInsertDelay, kPopupScreen);
    _title = std::move(title);
    _tips = std::move(tips);
    if (Title) Title->SetText(_title);
    if (Tips) Tips->SetText(_tips);
    _confirmAction = std::move(callBack);
    if (ConfirmBtn) {
        ConfirmBtn->onClick.RemoveAllListeners();
        ConfirmBtn->onClick.AddListener(engine::Ref<engine::Object>(this), [this] { Confirm(); });
    }
    ++_showing;
}

void Popup::Confirm() {
    PlaySound(kButtonSound);
    Shrink();
    const unsigned showing = _showing;
    if (Action run = _confirmAction) run();
    PlayerCtrl::isGod = false;
    // Clear the action this confirm ran; one set by a new showing from inside the action stays.
    if (_showing == showing) _confirmAction = nullptr;
}

void Popup::Close() {
    PlaySound(kButtonSound);
    Shrink();
    PlayerCtrl::isGod = false;
}

void Popup::Shrink() {
    // A second press during the shrink restarts it rather than leaving a stray one behind, which
    // would hide the popup under the next showing.
    if (_closing.IsActive()) _closing.Kill();
    engine::Ref<engine::GameObject> panel(gameObject());
    _closing = engine::DOScale(transform(), 0.0f, kPopSeconds).SetUpdate(true).OnComplete([panel] {
        if (panel) panel->SetActive(false);
    });
}

void Popup::PlaySound(int index) { MusicManager::Sound(index); }
