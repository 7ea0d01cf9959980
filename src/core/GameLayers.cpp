#include "core/GameLayers.h"

#include "platform/physics/Layers.h"

void DefineGameLayers() {
    const char* names[] = {"Enemy", "EnemyDie", "Egg", "EggDie", "Item", "Player", "Terrain"};
    int index = 8;
    for (const char* name : names) engine::Layers::Define(index++, name);
}
