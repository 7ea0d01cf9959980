#pragma once
// The 3D stage of the start scene: camera, sun, the turning sky, the valley around, the stone
// pedestal with its rune ring, the four egg displays at the egg point, the hatching effect and the
// node the hatched beast is placed under.
#include "platform/object/GameObject.h"

class HatchEgg;

struct StartStage {
    HatchEgg* hatchEgg = nullptr;  // on the "HatchEgg" object
    engine::GameObject* modelNode = nullptr;
};

StartStage BuildStartStage();
