#pragma once
// What grows and stands in each region of the big world: its trees and bushes, its rocks, and the one
// landmark it is known by (the old tree of the green fields, the sea arch of the shore, the island's
// pagoda, the plain's ring of standing stones, the maple slope's pavilion, the stone pillars among the
// pines, the harbour's lighthouse and piers, the dragon crag on the cliffs). Scattered deterministically.
namespace engine {
class GameObject;
}
class WorldTerrain;

void BuildWorldFlora(engine::GameObject* big, const WorldTerrain& terrain);
