#pragma once
// Pointer events of the UI, and the interfaces a component implements to receive them.
//
// Routing: a press goes to the topmost raycast-target graphic under the pointer (drawn last), and from
// there to the nearest object up the hierarchy (itself first) with an active, enabled component that
// takes that kind of event. Down, Up and the drag belong to the objects found at the press; a Click
// is sent when the press is released over the same click receiver. Drags start once the pointer has
// moved kDragThreshold pixels (at once for receivers that do not use the threshold); if the drag
// receiver is not the press receiver, the press receiver gets its Up at the start of the drag and no
// click follows. Objects that are hidden, or under a hidden parent, or under a CanvasGroup that does
// not block raycasts are never hit.
#include <glm/glm.hpp>

#include "platform/object/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;         // -1 the mouse, 0.. touches
    glm::vec2 position{0, 0};  // UI screen space: pixels, origin bottom-left, y up
    glm::vec2 delta{0, 0};     // this event's motion, y up
    glm::vec2 pressPosition{0, 0};
    Ref<GameObject> pointerPress, pointerDrag, pointerCurrentRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
    // False: the drag starts with the first motion (sticks and sliders follow the finger at once).
    virtual bool useDragThreshold() const { return true; }
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

constexpr float kDragThreshold = 10.0f;  // pixels

}  // namespace engine
