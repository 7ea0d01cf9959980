/*
 * Tracks whether a widget is pressed and able to respond, and turns that into a tint on its
 * graphic. Enabled widgets add themselves to a shared list and leave it when disabled, so the list
 * holds raw pointers only between those two calls.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/UICanvas.h"

namespace engine {
namespace {
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> list;
    return list;
}
}  // namespace

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Starts at the widget's own object, so a CanvasGroup beside it counts too.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    }
    return true;
}

void Selectable::RefreshTint() {
    if (Graphic* g = targetGraphic.get()) {
        // Disabled is tested first and hides a press still held.
        g->stateTint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor;
    }
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { Registry().push_back(this); }

void Selectable::OnDisable() {
    // Forgets the press, so the widget does not come back looking held.
    _pressed = false;
    RefreshTint();
    std::erase(Registry(), this);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) _pressed = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    RefreshTint();
}

const std::vector<Selectable*>& Selectable::All() { return Registry(); }

}  // namespace engine
