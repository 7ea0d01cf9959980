#pragma once
// The on-screen stick: while a finger (or the mouse) holds it, value() is the offset of the pointer
// from the stick's centre divided by its radius (half the smaller side of its rectangle), clamped to
// length 1, with x to the right and y up (forward); on release it returns to (0, 0). The handle
// follows the value within `handleRange` of the radius. onValueChanged runs on every change.
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class VirtualStick : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IDragHandler {
  public:
    Ref<RectTransform> handle;
    float handleRange = 1;
    // Also write the value to Input's on-screen move (when no game controller forwards it).
    bool feedInput = false;
    UIEvent<glm::vec2> onValueChanged;

    glm::vec2 value() const { return _value; }
    bool held() const { return _held; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    void OnDisable() override;

  private:
    void Follow(glm::vec2 screen);
    void Set(glm::vec2 v);
    glm::vec2 _value{0, 0};
    bool _held = false;
};

}  // namespace engine
