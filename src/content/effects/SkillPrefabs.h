#pragma once
// The beast's skill objects, one prefab per skill of the skill table ("Skill/熔岩吐息" ...): a root
// with the Skill component and its hidden effect object "SkillInstance", whose shapes and particles
// show the skill and whose SkillDamage parts (radius, share of the damage, delay) strike:
//   熔岩吐息 a lava stream from the mouth (follows the beast), burning twice     2.5 s out
//   龙之吐息 a long breath beam ahead, three strikes along its line            1.8 s
//   霜落     frost falling over a 4 m circle ahead, then a second fall         2.0 s
//   龙啸破   a roar from high above: rings crashing onto a 5 m area            2.0 s
//   冰霜刺击 ice spikes right in front, one heavy strike                        1.2 s
//   憾地     a quake ring around the spot, 4 m then 5 m                         1.5 s
//   爆裂溅   a burst of rock and dust, 4 m                                      1.5 s
//   震地     a slam's shock wave, 3 m then 5 m                                  1.2 s
//   潮汐旋击 a water whirl striking three times                                 2.0 s
//   毒雾     a poison cloud hurting three times                                 2.5 s
//   旋风爪   spinning claw slashes, twice                                       1.0 s
//   月影斩   a moonlit crescent slash, heavy                                    1.0 s
//   雷霆咆哮 thunderbolts striking ahead                                        1.5 s
//   九尾狐火 blue fox-fire flying ahead, twice                                  2.0 s
// Throws TableError when the skill table names a skill without a prefab here.
void RegisterSkillPrefabs();
