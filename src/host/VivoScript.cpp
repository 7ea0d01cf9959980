/*
 * Shows the daily button by comparing today with the stored day, and stores the new day only when
 * the bridge reports success. Opening the game center alone therefore changes nothing.
 */
#include "host/VivoScript.h"

#include <ctime>

#include "host/ADManager.h"
#include "platform/prefs/PrefStore.h"

namespace {
constexpr const char* kDayKey = "vivo_gamecenter_day";

int LocalDayOfMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm.tm_mday;
}
}  // namespace

VivoScript::VivoScript() : today(LocalDayOfMonth) {}

void VivoScript::Start() {
    // The default 0 is no day of a month, so the button shows when nothing was ever stored.
    const int stored = engine::Prefs().GetInt(kDayKey, 0);
    if (btn1) btn1->SetActive(today() != stored);
}

void VivoScript::clickbtn() {
    if (gamecenterLayer) gamecenterLayer->SetActive(true);
}

void VivoScript::open() {
    if (!ADManager::_instance) return;
    engine::Ref<VivoScript> self(this);
    // The bridge keeps this callback after the call, so it holds a Ref and does nothing once the
    // component is destroyed.
    ADManager::_instance->enterVivoGameCenter([self] {
        VivoScript* v = self.get();
        if (!v) return;
        if (v->btn1) v->btn1->SetActive(false);
        if (v->btn2) v->btn2->SetActive(false);
        if (ADManager::_instance) ADManager::_instance->androidToast("恭喜获得奖励");
        engine::Prefs().SetInt(kDayKey, v->today());
    });
}
