#include "content/world/ShoreGuard.h"

#include "content/world/WorldTerrain.h"
#include "platform/object/GameObject.h"

void ShoreGuard::FixedUpdate() {
    if (!terrain) return;
    const glm::vec3 p = transform().position();
    const float size = terrain->layout().size;
    // Only the big world: the arenas lie beyond its edge and have walls of their own.
    if (p.x > size + 200 || p.z > size + 200) return _hasSafe = false, void();
    const bool inside = p.x > 0 && p.z > 0 && p.x < size && p.z < size;
    if (inside && terrain->IsWalkable(p.x, p.z)) {
        _lastSafe = p;
        _hasSafe = true;
        return;
    }
    if (_hasSafe) transform().SetPosition(_lastSafe);
}
