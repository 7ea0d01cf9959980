#pragma once
// SkillItem: one entry of the skill wheel: the skill's name, icon and description, its equip button,
// and while locked the button that counts rewarded videos towards unlocking it.
//
// Contract
// - Keys (the skill's display name `name`): `name` (string, present and equal to the name once
//   unlocked), `name` + "_skill" (int, videos watched so far), "CurrentSkillName" (the equipped one).
// - Equip: sound 27, "CurrentSkillName" stored, "ChangeSkill" sent with the skill's template name, the
//   player record's skillCD set, the entry pulses and then the skill panel closes and the beast's
//   invulnerability ends; the button reads "已装备" at once.
// - Unlock: with isNotTapTap the popup asks first ("技能选择", "是否观看视频来解锁技能?", video icon and
//   close button); the video's success adds one to the count, refreshes the list ("RefreshSkillList")
//   and unlocks the skill when the count reaches totalLockNum. Only the skill whose popup was opened
//   last (tempSkillName) may go on to the video.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Picture.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Popup;

class SkillItem : public engine::Component {
  public:
    static inline std::string tempSkillName;

    engine::Ref<engine::Text> skillName, skillDesc, skillLv, EquipBtnText, AdDescText;
    engine::Ref<engine::Image> skillIcon, EquipBtnImg, ItemBg;
    engine::PicturePtr Equip, Equiped, UnlockSprite, LockSprite;
    engine::Ref<engine::Button> EquipBtn, AdUnLockBtn;
    engine::Ref<Popup> _Popup;
    // The panel the equip closes (the session manager's skill panel).
    engine::Ref<engine::GameObject> SkillPanel;

    std::string SkillInstance;  // the skill's template
    std::string name;           // the skill's display name (its keys)
    float SkillCD = 0;
    int totalLockNum = 1;
    int adCount = 0;

    // Connects the buttons (once; the panel calls it as it builds the entry, hidden or not).
    void Wire();

    void OnEquip();
    void OnAdUnlock();
    void UnlockSkill();
    void UnlockSkillRecall();

  private:
    engine::Tween _pulse;
    bool _wired = false;
};
