#pragma once
// The base of the pressable widgets (Button, Toggle, Slider): the interactable flag and the colour
// tint of its target graphic by state.
//
// A widget is interactable when its own flag is set, it is active and enabled, and no CanvasGroup
// above it says otherwise. A widget that is not interactable still stops pointers (they do not reach
// what lies under it) but does nothing with them, and its graphic shows disabledColor.
#include <glm/glm.hpp>
#include <vector>

#include "platform/object/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // set to the object's own Graphic when left empty
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 pressedColor{0.7f, 0.7f, 0.7f, 1};
    glm::vec4 disabledColor{0.55f, 0.55f, 0.55f, 0.6f};

    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    // Applies the tint of the current state to the target graphic (the UI system calls it before
    // drawing, so a change of `interactable` shows on the next frame).
    void RefreshTint();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    static const std::vector<Selectable*>& All();

  protected:
    bool _pressed = false;
};

}  // namespace engine
