#pragma once
// The minimap in the top-right corner and the full map (a tap on the minimap or the M key), painted
// from the world's own layout and terrain: land in its regions' colours, the sea, the region names,
// the portals while they are open and the beast's arrow; inside an arena, the arena's own map.
namespace engine {
class GameObject;
}
class SmallMap;
class WorldTerrain;

SmallMap* BuildMaps(engine::GameObject* canvas, const WorldTerrain& terrain);
