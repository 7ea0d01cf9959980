#pragma once
// The on-screen look area: while a finger holds it, every frame reports the finger's motion of that
// frame in layout units times `magnitude` (zero when the finger rests), x to the right and y down the
// screen (as InputRecord::look); on release it reports (0, 0) once. The report happens in Update.
#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class VirtualLookArea : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IDragHandler {
  public:
    float magnitude = 1;
    // Also add the value to Input's on-screen look (when no game controller forwards it).
    bool feedInput = false;
    UIEvent<glm::vec2> onLook;

    glm::vec2 value() const { return _value; }
    bool held() const { return _held; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    void Update() override;
    void OnDisable() override;

  private:
    void Report(glm::vec2 v);
    glm::vec2 _pending{0, 0};
    glm::vec2 _value{0, 0};
    bool _held = false;
    bool _releasePending = false;
};

}  // namespace engine
