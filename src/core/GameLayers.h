#pragma once
// The game's collision layers, named on the engine's layer table at set-up (DefineGameLayers; again is
// harmless). Indices are fixed, so masks built from the names mean the same in every run:
//   "Enemy" 8, "EnemyDie" 9 (an eaten or dying body), "Egg" 10, "EggDie" 11, "Item" 12, "Player" 13,
//   "Terrain" 14, "Sight" 15 (the beast's sight sphere).
// Code finds them by name (engine::Layers::NameToLayer("Enemy"), LayerMask::GetMask({"Terrain"})).
// The collision matrix: the engine's "Ignore Raycast" layer holds the regions' trigger volumes and
// meets only "Player"; "Player" and "Terrain" make no pairs; "Sight" meets only "Default", "Enemy" and
// "EnemyDie", where monsters and bosses are.
void DefineGameLayers();
