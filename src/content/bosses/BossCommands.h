#pragma once
// Console commands for the arena bosses (see README, "Console"):
//   boss list                   one line per boss: index, name, state, health, phase, fight clock,
//                               height, shown, layer, position
//   boss hit INDEX DAMAGE       damage boss INDEX (of boss list) as the beast's bite would
//   boss spawn TYPE X Z         a boss of TYPE (巨蝎, 血猿, 火龙 or 0..2) on the ground at (X, Z), for
//                               trying a fight outside its arena
void RegisterBossCommands();
