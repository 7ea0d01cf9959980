/*
 * Keeps the egg choice in the preferences and not in a member: OnClick writes and saves it,
 * Confirm reads it back. Confirming without a click therefore takes the egg stored earlier, or egg
 * 0 when there is none.
 */
#include "progression/SelectPanel.h"

#include "flow/MusicManager.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "progression/HatchEgg.h"
#include "progression/UiManager.h"

void SelectPanel::Start() {
    if (ConfirmBtn) ConfirmBtn->onClick.AddListener(engine::Ref<engine::Object>(this), [this] { Confirm(); });
}

void SelectPanel::OnClick(int index) {
    MusicManager::Sound(14);
    for (std::size_t i = 0; i < SelectUis.size(); ++i)
        if (engine::GameObject* ui = SelectUis[i].get()) ui->SetActive(static_cast<int>(i) == index);
    engine::Prefs().SetInt("EggId", index);
    engine::Prefs().Save();
    if (HatchEgg* display = hatchEgg.get()) display->ShowEgg(index);
}

void SelectPanel::Confirm() {
    MusicManager::Sound(14);
    if (UiManager::Instance) UiManager::Instance->ShowLuckyGet(engine::Prefs().GetInt("EggId", 0));
}
