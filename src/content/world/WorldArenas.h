#pragma once
// The five boss arenas, each under its own root far east of the big world: an enclosed floor ringed
// by walls the beast cannot climb, props and air of its theme, the arrival point "StartPos", the boss's
// spawn point "BossPoint" and the exit portal "BigSceneDoor" (hidden until the boss dies), whose child
// "BornPoint" is where the beast comes out in the big world (beside that arena's world portal).
#include <glm/glm.hpp>
#include <limits>

#include "content/world/WorldLayout.h"

namespace engine {
class GameObject;
}

struct BuiltArena {
    engine::GameObject* root = nullptr;
    engine::GameObject* startPos = nullptr;
    engine::GameObject* bossPoint = nullptr;
    engine::GameObject* exitDoor = nullptr;
    // Ground below this height (world y) lies under water too deep to wade; the lowest float: none.
    float deepWater = -std::numeric_limits<float>::max();
};

// `worldReturn` is the point of the big world the exit portal leads back to.
BuiltArena BuildArena(const ArenaLayout& arena, glm::vec3 worldReturn);
