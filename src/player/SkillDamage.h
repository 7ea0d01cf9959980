#pragma once
// SkillDamage: one striking part of a skill's effect object. Each time the effect is shown it deals
// one pass of area damage around itself (at once, or delayTime seconds later when isDelay).
//
// A pass, SkillDamageCheck(count), hits within SkillArea metres on the layers "Enemy" and "Egg",
// nothing when none is found or the nearest is hidden, in this order:
// - monsters ("Enemy" tag), every one in range nearest first: (atkValue - its def) x skillDamage x
//   factor x count; a monster already at 0 health or less ends this check (the rest are skipped);
// - the nearest egg ("Prop"): (atkValue - player def) x skillDamage x factor x count, its hatch shine
//   and shake;
// - the nearest claw ("Hand"): the same damage as the egg;
// - the nearest boss ("Boss"): (atkValue - its def) x skillDamage x factor x count.
// factor is uniform in [0.85, 1.15], drawn for each target; atkValue, def and skillDamage are the
// player record's. Targets already at 0 health or less take nothing; those that reach it go to the
// layer "EnemyDie" ("EggDie" for an egg). Each hit shakes the screen (0.2 s, speed 15, size 0.5)
// and floats "- <whole damage>" in yellow; monsters and bosses publish "ShowEnemyInfo" (record,
// true), a monster "ShowEnemyInfo" (record, false) 5 s later. Unlike a bite, no hit-stop, no slow-
// down, no turn towards the target and no cry.
#include "platform/object/Component.h"

class SkillDamage : public engine::Component {
  public:
    float SkillArea = 2.5f;  // metres around this object
    float damageRate = 1;
    bool isDelay = false;
    float delayTime = 0.5f;

    void OnEnable() override;
    void SkillDamageCheck(float count);
};
