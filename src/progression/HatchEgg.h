#pragma once
// HatchEgg: the start scene's 3D egg display (one egg model per egg index at EggPoint, the hatching
// effect) and the slowly turning sky of that scene.
//
// Every physics step the sky turns by the step's time in degrees (one degree a game second): `v`
// grows by 0.02 and wraps to 0 at 360, and the sky material's "_Rotation" follows it.
#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class Material;
}

class HatchEgg : public engine::Component {
  public:
    engine::Ref<engine::GameObject> EggPoint;
    // One display object per egg index (EggType order).
    std::vector<engine::Ref<engine::GameObject>> Eggs;
    engine::Ref<engine::GameObject> HatchEffect;
    // The start scene's sky; null leaves the sky alone.
    std::shared_ptr<engine::Material> skybox;
    float v = 73.0f;  // degrees

    void FixedUpdate() override;

    // Shows only Eggs[index] (an index outside the list hides them all).
    void ShowEgg(int index);
    void ShowOrNot(bool isShow);
};
