#pragma once
// Console commands for the world's monsters (see README, "Console"):
//   enemy spawn TYPE X Z [COUNT]   COUNT monsters of TYPE (name or number) on the ground around (X, Z)
//   enemy list                     one line per monster: index, name, state, health, shown, layer
//   enemy hit INDEX DAMAGE         damage monster INDEX (of enemy list) as a bite would
//   enemy count                    monsters, live ones, bodies, hidden ones, agents on and off the mesh
void RegisterCreatureCommands();
