/*
 * Animates panels by scale, ending any tween under way before starting the next so that two do not
 * drive one panel.
 */
#include "core/PanelTween.h"

#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

void PanelTween::PopIn(engine::GameObject& panel) {
    engine::KillTweens(&panel);
    panel.transform().SetLocalScale(glm::vec3(0.1f));
    engine::DOScale(panel.transform(), 1.0f, kSeconds);
}

void PanelTween::Close(engine::GameObject& panel, std::function<void()> hidden) {
    engine::KillTweens(&panel);
    // The completion runs later, so it checks a handle; hidden is called even if the panel is
    // gone.
    engine::Ref<engine::GameObject> ref(&panel);
    engine::DOScale(panel.transform(), 0.0f, kSeconds).OnComplete([ref, hidden] {
        if (ref) ref->SetActive(false);
        if (hidden) hidden();
    });
}
