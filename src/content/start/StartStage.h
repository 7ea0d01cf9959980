#pragma once
// The 3D stage of the start scene: camera, sun, the turning sky, the valley around, the stone
// pedestal with its rune ring, the four egg displays at the egg point, the hatching effect and the
// node the hatched beast is placed under.
#include <vector>

#include "platform/object/GameObject.h"

class HatchEgg;
class EggCracks;

struct StartStage {
    HatchEgg* hatchEgg = nullptr;  // on the "HatchEgg" object
    engine::GameObject* modelNode = nullptr;
    std::vector<EggCracks*> cracks;  // one per egg display, for the hatching's climax
};

StartStage BuildStartStage();
