/*
 * Drives a screen-space bar from a creature's holder. `_shown` records whether the bar is wanted,
 * while the widget's active state also depends on the holder being enabled and in front of the
 * camera. ShowEnemyInfo changes the fills and `_shown`; LateUpdate then calls Place each frame to
 * follow the holder.
 */
#include "creatures/HpBar.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

float HpBar::hpFill() const { return hp ? hp->fillAmount : 0.0f; }
float HpBar::hurtFill() const { return hurt ? hurt->fillAmount : 0.0f; }

void HpBar::FillBoth() {
    if (hp) hp->fillAmount = 1;
    if (hurt) hurt->fillAmount = 1;
}

void HpBar::SetShown(bool shown) {
    _shown = shown;
    if (engine::GameObject* b = bar.get()) b->SetActive(shown && isActiveAndEnabled());
    if (shown) Place();
}

// With the health fill at 0.8, a fraction of 0.3 sets it to 0.5 at once and the hurt fill slides
// from 0.8 to 0.5. A fraction of -1 always clamps to 1.
void HpBar::ShowEnemyInfo(float fraction) {
    if (!_shown) SetShown(true);
    engine::Image* h = hp.get();
    if (!h) return;
    h->fillAmount = std::clamp(h->fillAmount - fraction, 0.0f, 1.0f);
    const float target = h->fillAmount;
    if (engine::Image* t = hurt.get(); t && t->fillAmount != target) {
        // A new hit replaces the running tween and starts from wherever the trail has got to, so
        // two tweens never pull on the same image.
        if (_hurtTween.valid()) _hurtTween.Kill();
        engine::Ref<engine::Image> trail(t);
        _hurtTween = engine::DOValue(
                         t->fillAmount, target, 1.0f,
                         [trail](float v) {
                             if (engine::Image* i = trail.get()) i->fillAmount = std::clamp(v, 0.0f, 1.0f);
                         },
                         trail)
                         .SetEase(engine::Ease::OutCubic);
    }
    if (target <= 0) SetShown(false);
}

void HpBar::OnEnable() {
    // `_shown` survives a disable, so enabling the holder brings back the state it had.
    if (engine::GameObject* b = bar.get()) b->SetActive(_shown);
    if (_shown) Place();
}

void HpBar::OnDisable() {
    if (engine::GameObject* b = bar.get()) b->SetActive(false);
}

void HpBar::OnDestroy() {
    // The bar hangs under another canvas, not under this holder, so it has to be destroyed
    // explicitly.
    if (engine::GameObject* b = bar.get()) engine::GameObject::Destroy(b);
}

void HpBar::LateUpdate() {
    if (_shown) Place();
}

// Screen-space stand-in for a bar that turns with the camera: the same picture, always upright.
void HpBar::Place() {
    engine::GameObject* b = bar.get();
    const engine::Camera* camera = engine::Camera::main();
    if (!b || !camera) return;
    auto* rect = b->GetComponent<engine::RectTransform>();
    const engine::UICanvas* canvas = b->GetComponentInParent<engine::UICanvas>();
    if (!rect || !canvas) return;
    const glm::ivec2 size = engine::Canvas().Size();
    const glm::vec3 world = transform().position();
    const glm::vec3 screen = camera->View().WorldToScreen(world, size);
    const bool inFront = screen.z > 0;
    // Leaves `_shown` alone, so LateUpdate keeps calling and the bar returns once the point is in
    // front again.
    if (b->activeSelf() != inFront) b->SetActive(inFront);
    if (!inFront) return;
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // Flips y and converts pixels to canvas units: at height 1080, y 200 and scale 2 become (1080
    // - 200) / 2 = 440.
    rect->SetAnchoredPosition({screen.x / scale, (float(size.y) - screen.y) / scale});
    const float distance = glm::distance(world, camera->transform().position());
    // Distance 14 gives scale 1; 28 would give 0.5 and is held at 0.55, 10 would give 1.4 and is
    // held at 1.1. The 0.1 floor avoids dividing by zero.
    const float s = std::clamp(14.0f / std::max(distance, 0.1f), 0.55f, 1.1f);
    b->transform().SetLocalScale(glm::vec3(s, s, 1));
}
