#pragma once
// BigWaterImpact: the whale's water burst group. On "Skill2" (the beast's position) it shows its
// burst (which runs its cycle) and moves there.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class WaterImpact;

class BigWaterImpact : public engine::Component {
  public:
    engine::Ref<WaterImpact> waterImpact;

    void Start() override;
    void SetFree(bool isSetFree);
};
