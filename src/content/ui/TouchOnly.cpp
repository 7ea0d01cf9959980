/*
 * Matches a CanvasGroup to the last used input device every frame.
 */
#include "content/ui/TouchOnly.h"

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/ui/UICanvas.h"

void TouchOnly::Update() {
    engine::CanvasGroup* group = _group.get();
    if (!group) group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    _group = group;
    const bool touch = engine::Input::lastDevice() == engine::InputDevice::Touch;
    // Hiding through alpha leaves the object active, so Update keeps running and can notice touch
    // coming back.
    group->alpha = touch ? 1.0f : 0.0f;
    group->blocksRaycasts = touch;
}
