#pragma once
// LevelUpPanel: the level-up card. LvUp applies a level through the level table and shows the
// level, maximum health, regeneration, attack and defence before and after. Its confirm control
// closes it and opens the attribute panel (PropSelectPanel).
//
// Contract
// - LvUp(count): count is the new level, or 0 for one level up. Shows the panel, stores "lv", runs
//   PlayerTable::LvUp(lv, false), publishes "UpDatePlayerInfo", and "CanBigUp" when the new level
//   allows an evolution. The "before" level is the stored "CurrentLv" (written by the HUD).
// - Each showing pops the panel in, makes the beast invulnerable, and from level 6 on arms an
//   interstitial 0.8 s later when the build asks first (ADManager::isNotTapTap).
// - Confirm (the confirm button; Esc and the pad's B too): the panel closes and the attribute panel opens.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class PropSelectPanel;

class LevelUpPanel : public engine::Component {
  public:
    engine::Ref<engine::Text> CurrentLv, NextLv, CurrentMaxHp, NextMaxHp, CurrentLifeBack, NextLifeBack,
        CurrentAtk, NextAtk, CurrentDef, NextDef;
    engine::Ref<engine::Button> ConfirmBtn;
    engine::Ref<PropSelectPanel> propSelectPanel;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void LvUp(int count);
    void Confirm();
};
