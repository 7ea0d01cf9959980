/*
 * Turns presses on a skill entry's two buttons into stored choices and broadcasts. Wire ties them
 * to OnEquip and OnAdUnlock; the latter leads, directly or through the popup, to
 * UnlockSkillRecall, whose reward step counts a view in the preferences and calls UnlockSkill at
 * the required count. PlayerCtrl::isGod is shared with other code: it is raised before the video
 * and cleared by the reward step and at the end of the equip animation.
 */
#include "menus/SkillItem.h"

#include "core/Messenger.h"
#include "core/TimeManager.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "menus/Popup.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"

namespace {
constexpr int kEquipSound = 27;
}

void SkillItem::Wire() {
    // A second call would add the listeners again, and one press would then run its handler twice.
    if (_wired) return;
    _wired = true;
    engine::Ref<engine::Object> self(this);
    if (EquipBtn) EquipBtn->onClick.AddListener(self, [this] { OnEquip(); });
    if (AdUnLockBtn) AdUnLockBtn->onClick.AddListener(self, [this] { OnAdUnlock(); });
}

void SkillItem::OnEquip() {
    MusicManager::Sound(kEquipSound);
    engine::Prefs().SetString("CurrentSkillName", name);
    Messenger::Broadcast<std::string>("ChangeSkill", SkillInstance);
    PlayerTable::Instance().skillCD = SkillCD;
    _pulse.Kill();
    engine::Ref<engine::GameObject> panel = SkillPanel;
    engine::Transform* entry = &transform();
    _pulse = engine::DOScale(*entry, 1.2f, 0.2f);
    const engine::Ref<SkillItem> self(this);
    // The shrink starts after 0.2 s, when the growth to 1.2 ends; then the panel scales to 0 over
    // 0.3 s and is hidden, about 0.7 s after the press.
    TimeManager::DelayCallBack(
        0.2f,
        [self, panel, entry] {
            self->_pulse = engine::DOScale(*entry, 1.0f, 0.2f).OnComplete([panel] {
                if (!panel) return;
                engine::DOScale(panel->transform(), 0.0f, 0.3f).OnComplete([panel] {
                    if (panel) panel->SetActive(false);
                    PlayerCtrl::isGod = false;
                });
            });
        },
        engine::Ref<engine::Object>(this));
    if (EquipBtnText) EquipBtnText->SetText("已装备");
    if (EquipBtnImg && Equiped) EquipBtnImg->sprite = Equiped;
}

void SkillItem::OnAdUnlock() {
    if (!ADManager::isNotTapTap) {
        UnlockSkillRecall();
        return;
    }
    tempSkillName = name;
    if (!_Popup) return;
    const engine::Ref<SkillItem> self(this);
    _Popup->ShowPopup(
        "技能选择", "是否观看视频来解锁技能?",
        [self] {
            if (self) self->UnlockSkillRecall();
        },
        true, true);
}

void SkillItem::UnlockSkillRecall() {
    if (ADManager::isNotTapTap && name != tempSkillName) return;
    PlayerCtrl::isGod = true;
    const engine::Ref<SkillItem> self(this);
    auto granted = [self] {
        PlayerCtrl::isGod = false;
        if (!self) return;
        SkillItem& s = *self;
        // The count is read afresh from the preferences, with 0 for a missing key: with
        // totalLockNum 3 and 2 stored, this view makes 3 and unlocks.
        s.adCount = engine::Prefs().GetInt(s.name + "_skill", 0) + 1;
        engine::Prefs().SetInt(s.name + "_skill", s.adCount);
        Messenger::Broadcast<>("RefreshSkillList");
        if (s.adCount == s.totalLockNum) s.UnlockSkill();
    };
    if (ADManager::_instance)
        ADManager::_instance->showVideo(granted, nullptr);
    else
        granted();
}

void SkillItem::UnlockSkill() {
    if (AdUnLockBtn) AdUnLockBtn->gameObject()->SetActive(false);
    engine::Prefs().SetString(name, name);
    Messenger::Broadcast<>("RefreshSkillList");
}
