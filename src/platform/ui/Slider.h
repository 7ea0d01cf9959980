#pragma once
// A slider: value between minValue and maxValue, set by pressing or dragging along it. The fill
// rectangle's anchors span 0..normalized value and the handle's anchors sit at it (left to right, or
// bottom to top when vertical). onValueChanged runs with the new value on every change.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
  public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool vertical = false;
    Ref<RectTransform> fillRect, handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float v, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float n, bool notify = true);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }

  private:
    void FollowPointer(glm::vec2 screen);
    void UpdateVisuals();
    float _value = 0;
};

}  // namespace engine
