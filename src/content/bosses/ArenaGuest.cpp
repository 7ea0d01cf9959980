/*
 * Shows the guests once, at the first enabling that follows a disabling, or when Wake is called
 * directly.
 */
#include "content/bosses/ArenaGuest.h"

void ArenaGuest::OnDisable() { _hiddenOnce = true; }

void ArenaGuest::OnEnable() {
    if (_hiddenOnce) Wake();
}

void ArenaGuest::Wake() {
    if (_woken) return;
    _woken = true;
    for (auto& g : guests)
        if (auto* go = g.get()) go->SetActive(true);
    if (onArrival) onArrival();
}
