/*
 * Applies a level to the player record and shows the figures before and after it. LvUp writes the
 * old figures, changes the record, then writes the new ones. Confirm, reached from the button or
 * the registered operation, closes the card and hands over to the attribute panel.
 */
#include "progression/LevelUpPanel.h"

#include <cmath>

#include "core/Messenger.h"
#include "core/PanelTween.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"
#include "progression/PropSelectPanel.h"

namespace {
// Cuts the fraction instead of rounding, so 12.9 shows as 12.
void SetWhole(const engine::Ref<engine::Text>& t, float v) {
    if (t) t->SetText(std::to_string(static_cast<long long>(std::trunc(v))));
}
}  // namespace

void LevelUpPanel::Awake() {
    RegisterOperation("Confirm", [this] { Confirm(); });
}

void LevelUpPanel::Start() {
    if (ConfirmBtn) ConfirmBtn->onClick.AddListener(engine::Ref<engine::Object>(this), [this] { Confirm(); });
}

void LevelUpPanel::OnEnable() {
    PanelTween::PopIn(*gameObject());
    PlayerCtrl::isGod = true;
    if (PlayerTable::Instance().lv >= 6 && ADManager::isNotTapTap && ADManager::_instance)
        ADManager::_instance->showInsertDelay(0.8f, 2);
}

void LevelUpPanel::LvUp(int count) {
    gameObject()->SetActive(true);
    PlayerTable& table = PlayerTable::Instance();
    // The old figures must be written before the record changes, because the table's fields read
    // the store on each access and keep no earlier value.
    SetWhole(CurrentLv, static_cast<float>(engine::Prefs().GetInt("CurrentLv", 0)));
    SetWhole(CurrentMaxHp, table.maxHp);
    SetWhole(CurrentLifeBack, table.hpReceiveRate);
    SetWhole(CurrentAtk, table.atkValue);
    SetWhole(CurrentDef, table.def);
    if (count == 0) count = table.lv + 1;
    table.lv = count;
    table.LvUp(table.lv, false);
    SetWhole(NextLv, static_cast<float>(table.lv));
    SetWhole(NextMaxHp, table.maxHp);
    SetWhole(NextLifeBack, table.hpReceiveRate);
    SetWhole(NextAtk, table.atkValue);
    SetWhole(NextDef, table.def);
    Messenger::Broadcast("UpDatePlayerInfo");
    if (table.IsCanBig(table.lv)) Messenger::Broadcast("CanBigUp");
}

void LevelUpPanel::Confirm() {
    if (!gameObject()->activeInHierarchy()) return;
    if (MusicManager::Instance) MusicManager::Instance->PlaySound(12, 1, 1, false);
    engine::Ref<PropSelectPanel> next = propSelectPanel;
    PanelTween::Close(*gameObject(), [next] {
        // isGod stays true on this path, as the next panel sets it too and clears it on closing;
        // with no next panel it is released here.
        if (next)
            next->gameObject()->SetActive(true);
        else
            PlayerCtrl::isGod = false;
    });
}
