#pragma once
// The small things underfoot in the big world, dense only where the camera can see them: grass tufts,
// flowers and clover of the meadow, shells and dune grass of the shore, ferns and shoots of the
// island, tall grass of the plain, fallen maple leaves, cones, ferns and toadstools under the pines,
// sea grass and rope by the harbour, scree and jade shards on the crag.
//
// The ground is cut into square cells; a fixed window of kSpan x kSpan cells around the camera is
// drawn, each window slot one object whose mesh is its cell's cover (built when the cell first comes
// into the window, baked onto the terrain's heights, kept for a while in case the camera comes back).
// Slots beyond kDense metres hold a sparse cover (a third of it, where the fog thickens), slots
// beyond kReach metres are hidden. The number of objects never changes. A cell's cover depends
// only on the cell and the terrain: the same world grows the same tufts every time. Nothing grows
// taller than a small beast's back, so the cover never hides a creature from its camera.
#include <cstdint>
#include <glm/glm.hpp>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine
class WorldTerrain;

class GroundCover final : public engine::Component {
  public:
    static constexpr float kCell = 16;   // metres along a cell's side
    static constexpr int kSpan = 9;      // cells across the window
    static constexpr float kDense = 34;  // metres from the camera to a fully covered cell's centre
    static constexpr float kReach = 56;  // metres from the camera to a shown cell's centre

    std::shared_ptr<const WorldTerrain> terrain;

    void Update() override;

    // The cover of cell (cx, cz) in the cell's own space (its origin at the cell's south-west corner),
    // or null where nothing grows (sea, beyond the map); `sparse` keeps the first third of it.
    static std::shared_ptr<engine::Mesh> BuildCell(const WorldTerrain& terrain, int cx, int cz,
                                                   bool sparse = false);

  private:
    struct Slot {
        engine::Ref<engine::GameObject> object;
        int cx = 1 << 30, cz = 1 << 30;
        bool sparse = false;
    };
    std::shared_ptr<engine::Mesh> CellMesh(int cx, int cz, bool sparse);
    void Show(Slot& slot, int cx, int cz, glm::vec3 eye);

    std::vector<Slot> _slots;
    int _eyeX = 1 << 30, _eyeZ = 1 << 30;
    // Recently built cells, most recent first.
    std::list<std::pair<std::int64_t, std::shared_ptr<engine::Mesh>>> _recent;
    std::unordered_map<std::int64_t, decltype(_recent)::iterator> _recentIndex;
};
