#pragma once
// The world scene (build 2): the big world of eight regions, the five arenas, the sky, the beast, the
// session manager and the world scene controller with their panels, laid out from
// assets/scenes/world.json.
#include <functional>

void BuildWorldScene();

// Steps other content adds to the world's build (the monsters' region spawners on the spawner
// volumes, the pickups on the fruit spots, ...). Each runs in registration order once the world is
// laid out and before the navigation mesh is loaded, so what it places is part of the first frame.
void AddWorldBuildStep(std::function<void()> step);
