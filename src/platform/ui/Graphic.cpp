/*
 * Makes sure a graphic has a RectTransform, adding one when absent, and supplies the placement and
 * tint that subclasses draw with.
 */
#include "platform/ui/Graphic.h"

#include "platform/object/GameObject.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    RectTransform* r = GetComponent<RectTransform>();
    if (!r) r = gameObject()->AddComponent<RectTransform>();
    return *r;
}

void Graphic::Awake() { rectTransform(); }

bool Graphic::Raycast(glm::vec2 screen) const { return rectTransform().ContainsScreenPoint(screen); }

Affine2D Graphic::LocalToCanvas(const UIDrawContext& ctx) const {
    const RectTransform& r = rectTransform();
    const glm::vec2 o = r.LocalToScreen({0, 0});
    const glm::vec2 x = r.LocalToScreen({1, 0}) - o, y = r.LocalToScreen({0, 1}) - o;
    Affine2D a;
    // Flips y: on a 600 pixel high screen, a local origin at y 100 lands on canvas row 500. The
    // axes are directions, so they only change sign.
    a.origin = glm::vec2(o.x, ctx.screenHeight - o.y);
    a.xAxis = glm::vec2(x.x, -x.y);
    a.yAxis = glm::vec2(y.x, -y.y);
    return a;
}

glm::vec4 Graphic::DrawColor(const UIDrawContext& ctx) const {
    glm::vec4 c = color * stateTint;
    c.a *= ctx.alpha;
    return c;
}

}  // namespace engine
