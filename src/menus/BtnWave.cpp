/*
 * Spawns a ripple on the button for each press or "PlayAni" operation. PlayAni instantiates the
 * template as a child, centres and sizes it, then starts a scale tween and a fade of equal length;
 * the end of the fade destroys the copy. Ripples share no tween, so quick presses overlap freely.
 */
#include "menus/BtnWave.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

void BtnWave::Awake() {
    rectTrans = GetComponent<engine::RectTransform>();
    RegisterOperation("PlayAni", [this] { PlayAni(); });
}

void BtnWave::OnPointerDown(engine::PointerEventData&) { PlayAni(); }

void BtnWave::PlayAni() {
    engine::GameObject* wave = engine::Prefabs::Instantiate(kTemplate, &transform());
    if (!wave) return;
    wave->transform().SetLocalPosition(glm::vec3(0));
    wave->transform().SetLocalScale(glm::vec3(0));
    wave->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    auto* image = wave->GetComponent<engine::Image>();
    auto* rect = wave->GetComponent<engine::RectTransform>();
    if (!image || !rect) {
        engine::GameObject::Destroy(wave);
        return;
    }
    image->color = waveColor;
    // The ripple lies over the button, so it must not catch pointer events meant for it.
    image->raycastTarget = false;
    const glm::vec2 size = rectTrans ? rectTrans->rect().size : glm::vec2(100);
    // The longer side makes a square: a 200 by 80 button gets a 200 by 200 ripple. Without a
    // RectTransform the side is 100.
    const float side = std::max(size.x, size.y);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSize({side, side});
    rect->SetAnchoredPosition({0, 0});
    imageRect = rect;
    // Real time, as the menus' buttons ripple over the pause too.
    engine::DOScale(wave->transform(), 1.0f, AnimatorTime).SetUpdate(true);
    const engine::Ref<engine::GameObject> ripple(wave);
    const engine::Ref<BtnWave> self(this);
    // Both references are checked at the end of the fade, as the button or the ripple may be gone
    // by then.
    engine::DOFade(*image, 0, AnimatorTime).SetUpdate(true).OnComplete([ripple, self] {
        if (self && ripple) engine::GameObject::Destroy(ripple.get());
    });
}
