/*
 * Fits canvases to the drawable and lists them for drawing and hit tests. Enabling adds a canvas
 * to a shared list and disabling removes it; Roots filters and sorts a fresh copy of that list.
 * Refit changes root canvases only.
 */
#include "platform/ui/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/render/Canvas2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<UICanvas*>& Enabled() {
    static std::vector<UICanvas*> list;
    return list;
}
}  // namespace

float UICanvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    // A size of zero or less has no usable logarithm, so the scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // Blending logarithms treats doubling and halving evenly: 3840x1080 against 1920x1080 at match
    // 0.5 gives exp(0.5 * ln 2), about 1.41.
    const float w = std::log(screen.x / reference.x), h = std::log(screen.y / reference.y);
    return std::exp(w + (h - w) * std::clamp(match, 0.0f, 1.0f));
}

float UICanvas::scaleFactor() const {
    return ScaleFor(glm::vec2(engine::Canvas().Size()), referenceResolution, matchWidthOrHeight);
}

glm::vec2 UICanvas::size() const { return glm::vec2(engine::Canvas().Size()) / scaleFactor(); }

RectTransform& UICanvas::rectTransform() const {
    RectTransform* r = GetComponent<RectTransform>();
    if (!r) r = gameObject()->AddComponent<RectTransform>();
    return *r;
}

bool UICanvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        // A disabled canvas above does not count, so this one then becomes a root itself.
        if (UICanvas* c = t->gameObject().GetComponent<UICanvas>(); c && c->enabled()) return false;
    }
    return true;
}

void UICanvas::Refit() const {
    if (isRootCanvas()) rectTransform().DriveAsRoot(glm::vec2(engine::Canvas().Size()), scaleFactor());
}

void UICanvas::Awake() { Refit(); }

void UICanvas::OnEnable() {
    Enabled().push_back(this);
    Refit();
}

void UICanvas::OnDisable() { std::erase(Enabled(), this); }

const std::vector<UICanvas*>& UICanvas::All() { return Enabled(); }

std::vector<UICanvas*> UICanvas::Roots() {
    std::vector<UICanvas*> roots;
    for (UICanvas* c : Enabled())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // The stable sort keeps the enabling order among equal sortingOrder values.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const UICanvas* a, const UICanvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace engine
