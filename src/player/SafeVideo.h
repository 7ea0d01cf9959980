#pragma once
// A rewarded video asked of the host while the beast is kept safe: the beast is invulnerable
// (`PlayerCtrl::isGod`) from the request until the video has been watched through, since the player
// cannot see the world behind it; then the invulnerability ends and `granted` runs.
//
// Contract
// - Without a host bridge (`ADManager::_instance` absent) nothing is asked, granted or changed.
// - A video not watched to the end grants nothing and leaves the beast invulnerable, as it was asked.
#include <functional>

void ShowSafeVideo(std::function<void()> granted);
