#pragma once
// Inside the nav module only (never included by game code): the Detour objects behind a NavMesh.
class dtNavMesh;
class dtQueryFilter;

namespace engine {

class NavMesh;

dtNavMesh* NativeNavMesh(const NavMesh& mesh);
// The filter every query and agent of the game uses: all walkable polygons.
const dtQueryFilter& NativeNavFilter();

}  // namespace engine
