/*
 * Polls an integer preference named after the parent object and, once it is non-zero, enables the
 * item and hides the button. IsToUnlock only writes the key; a later Update reads it and calls
 * ToUnLock.
 */
#include "menus/RewardUnLock.h"

#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

void RewardUnLock::Awake() {
    if (engine::Transform* parent = transform().parent()) ItemName = parent->gameObject().name();
    RegisterOperation("IsToUnlock", [this] { IsToUnlock(); });
}

void RewardUnLock::Start() {
    if (AdToUnLock)
        AdToUnLock->onClick.AddListener(engine::Ref<engine::Object>(this), [this] { IsToUnlock(); });
}

void RewardUnLock::Update() {
    if (!ItemName.empty() && engine::Prefs().GetInt(ItemName, 0) != 0) ToUnLock();
}

void RewardUnLock::IsToUnlock() {
    if (!ItemName.empty()) engine::Prefs().SetInt(ItemName, 1);
}

void RewardUnLock::ToUnLock() {
    // Reached every frame once unlocked, so each change is made only while still needed.
    if (Items && !Items->enabled()) Items->SetEnabled(true);
    if (AdToUnLock && AdToUnLock->gameObject()->activeSelf()) AdToUnLock->gameObject()->SetActive(false);
}
