#include "core/GameLayers.h"

#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"

void DefineGameLayers() {
    const char* names[] = {"Enemy", "EnemyDie", "Egg", "EggDie", "Item", "Player", "Terrain", "Sight"};
    int index = 8;
    for (const char* name : names) engine::Layers::Define(index++, name);

    using engine::Layers;
    using engine::Physics;
    // The regions' volumes (birth points, spawners) wait for the beast alone: the monsters walking
    // in them every step would be hundreds of pairs that nobody reads.
    const int volumes = Layers::NameToLayer("Ignore Raycast"), player = Layers::NameToLayer("Player");
    for (int layer = 0; layer < Layers::kCount; ++layer)
        if (layer != player) Physics::IgnoreLayerCollision(volumes, layer);
    // The beast moves by its own sweeps; its triggers look for food and foes, never at the ground.
    Physics::IgnoreLayerCollision(player, Layers::NameToLayer("Terrain"));
    // The beast's sight looks for monsters and bosses alone (on their layers, or the default one a
    // monster pulled in by an evolution flies on). It meets nothing else: the ground under its wide
    // sphere and the beast's own colliders inside it would be tested every step for nothing.
    const int sight = Layers::NameToLayer("Sight"), enemy = Layers::NameToLayer("Enemy"),
              body = Layers::NameToLayer("EnemyDie");
    for (int layer = 0; layer < Layers::kCount; ++layer)
        if (layer != 0 && layer != enemy && layer != body) Physics::IgnoreLayerCollision(sight, layer);
}
