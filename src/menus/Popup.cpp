#include "menus/Popup.h"

#include <utility>

#include "host/ADManager.h"
#include "player/PlayerCtrl.h"

namespace {
constexpr float kInsertDelay = 0.8f;
constexpr int kPopupScreen = 0;
}  // namespace

void Popup::OnEnable() { PlayerCtrl::isGod = true; }

void Popup::ShowPopup(std::string title, std::string tips, Action callBack, bool isVideo, bool hasCloseBtn) {
    videoIconShown = isVideo;
    closeBtnShown = hasCloseBtn;
    const bool wasShown = shown;
    shown = true;
    if (!wasShown) OnEnable();
    if (ADManager::_instance) ADManager::_instance->showInsertDelay(kInsertDelay, kPopupScreen);
    titleText = std::move(title);
    tipsText = std::move(tips);
    _confirmAction = std::move(callBack);
    ++_showing;
}

void Popup::Confirm() {
    Hide();
    const unsigned showing = _showing;
    if (Action run = _confirmAction) run();
    PlayerCtrl::isGod = false;
    // Clear the action this confirm ran; one set by a new showing from inside the action stays.
    if (_showing == showing) _confirmAction = nullptr;
}

void Popup::Close() {
    Hide();
    PlayerCtrl::isGod = false;
}

void Popup::Hide() { shown = false; }
