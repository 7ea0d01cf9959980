#pragma once
// Pointer events as listener lists, for content that binds behaviour to an object without a class of
// its own (the usual event-trigger component).
#include "platform/object/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class PointerListener : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IDragHandler {
  public:
    UIEvent<PointerEventData&> onDown, onUp, onClick, onDrag;
    bool dragThreshold = true;

    void OnPointerDown(PointerEventData& e) override { onDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onClick.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    bool useDragThreshold() const override { return dragThreshold; }
};

}  // namespace engine
