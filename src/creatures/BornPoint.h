#pragma once
// BornPoint: a region's birth point. The beast starts here when its level falls in the region's band
// (SceneCtrl::GetBornPoint), and the region counts as visited once the beast walks into the point's
// trigger volume: the floating marker hides and the preference PointName is set to 1.
//
// Contract
// - Needs a trigger collider on its object; only colliders tagged "Player" count.
// - PointName is the region code ("XLY", "JXHA", "ZHD", "HKPY", "FYP", "SSY", "PYG", "WLY"), which the
//   world scene controller reads to decide whether to announce a region.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class BornPoint : public engine::Component {
  public:
    // Floating marker over the point, shown when the region is announced.
    engine::Ref<engine::GameObject> HudTip;
    std::string PointName;

    void OnTriggerEnter(engine::Collider& other) override;
};
