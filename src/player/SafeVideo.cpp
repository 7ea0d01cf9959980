/*
 * Raises the beast's invulnerability before asking for the video, then lifts it in the success
 * callback before `granted`, if set, runs.
 */
#include "player/SafeVideo.h"

#include "host/ADManager.h"
#include "player/PlayerCtrl.h"

void ShowSafeVideo(std::function<void()> granted) {
    if (!ADManager::_instance) return;
    PlayerCtrl::isGod = true;
    ADManager::_instance->showVideo(
        [granted = std::move(granted)] {
            PlayerCtrl::isGod = false;
            if (granted) granted();
        },
        nullptr);
}
