#pragma once
// A warning painted on the ground (a projector) that grows with its object's scale: the claws'
// landing mark, `radius` world units across at scale 1.
#include "platform/object/Component.h"

class GroundMark : public engine::Component {
  public:
    float radius = 0.55f;
    void LateUpdate() override;
};
