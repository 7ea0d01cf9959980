#include "flow/SceneCtrl.h"

#include "core/Messenger.h"
#include "host/ADManager.h"
#include "platform/prefs/PrefStore.h"

namespace {
// The dragon comes at 6 and then at every level ending in 4 up to 94; the egg at every level ending
// in 6 from 16 to 96.
bool IsBossComingLevel(int lv) { return lv == 6 || (lv >= 14 && lv <= 94 && lv % 10 == 4); }
bool IsEggComingLevel(int lv) { return lv >= 16 && lv <= 96 && lv % 10 == 6; }
bool InBossRoom() { return engine::Prefs().GetInt("InBossRoom", 0) != 0; }
}  // namespace

void SceneCtrl::Awake() {
    Instance = this;
    // The arena entry ("EnterBossScene") is subscribed here with the arenas themselves.
}

SceneCtrl::~SceneCtrl() {
    if (Instance == this) Instance = nullptr;
}

void SceneCtrl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SceneCtrl::LvEvent(int lv) {
    ShowLandTip(lv);
    ShowBossComing(lv);
    ShowEggComing(lv);
    ShowBossChallgePanel(lv);
}

void SceneCtrl::ShowLandTip(int /*lv*/) {
    // Region tips need the birth points and the tip bar of the world scene; they come with them.
}

void SceneCtrl::ShowBossComing(int lv) {
    if (!IsBossComingLevel(lv) || InBossRoom()) return;
    Messenger::Broadcast<>("BossComingEvent");
    if (ADManager::_instance) ADManager::_instance->onEvent("firstGragonAttack");
}

void SceneCtrl::ShowEggComing(int lv) {
    if (!IsEggComingLevel(lv) || InBossRoom()) return;
    Messenger::Broadcast<>("EggComingEvent");
    if (ADManager::_instance) ADManager::_instance->onEvent("eggEventTrigger");
}

void SceneCtrl::ShowBossChallgePanel(int lv) {
    if (lv != 11 && lv != 21 && lv != 31 && lv != 41 && lv != 51) return;
    // The portal of this boss, the tip naming it and the challenge menu 6 s later belong to the world
    // scene and come with it; the touch controls already hear the challenge.
    Messenger::Broadcast<>("BossChallenge");
}
