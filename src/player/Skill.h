#pragma once
// Skill: the beast's special skill, on the root of a skill object (one copy under the beast's model).
// Its effect object SkillInstance carries one or more SkillDamage parts; releasing the skill puts the
// effect out in the world (or keeps it on the beast when isFollow) for SkillCD seconds, and every
// SkillDamage deals its damage when the effect is shown.
//
// Contract
// - SkillInstance is authored hidden; Start hides it as well.
// - SetFree() (the model's impact of a skill animation): shows and places the effect (placement by
//   SkillName: "龙之吐息" and "霜落" 6 m ahead, "龙啸破" 4 ahead and 4 up, "冰霜刺击" 1 ahead, any other
//   2 ahead, all 0.5 up unless said; the ground skills "憾地", "爆裂溅", "震地" keep their own turn,
//   the rest turn with the beast; "熔岩吐息" with isFollow hangs at the beast's bite point). SkillCD
//   seconds later it clears PlayerCtrl::isGod, hides the effect and takes it back under this object;
//   for a follow skill it also sets PlayerCtrl::SkillComplete then. A second release while one is out
//   re-places it and schedules a second return.
// - Times are game seconds, distances metres.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Picture.h"

class Skill : public engine::Component {
  public:
    engine::Ref<engine::GameObject> SkillInstance;
    std::string SkillName;
    engine::PicturePtr SkillImg;
    float SkillCD = 2;  // how long the released effect stays out
    bool isFollow = false;

    void Start() override;
    void SetFree();

    // Where a released effect goes: metres ahead of the beast and up (k and h of the placement rules).
    static glm::vec2 Placement(const std::string& skillName);
    // Ground effects keep their own orientation instead of turning with the beast.
    static bool KeepsOwnRotation(const std::string& skillName);
};
