#include "content/menus/MenuArt.h"

#include <algorithm>
#include <cmath>

using engine::Picture;
using engine::PicturePtr;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace menuart {
namespace {
const vec4 kGold{1.0f, 0.82f, 0.36f, 1};
const vec4 kGoldDeep{0.80f, 0.52f, 0.14f, 1};
}  // namespace

PicturePtr Switch(int w, int h, bool on) {
    auto p = std::make_shared<Picture>(w, h);
    const float r = h * 0.5f;
    p->FillRoundedRect({0, 0}, {float(w), float(h)}, r,
                       on ? vec4(0.16f, 0.62f, 0.46f, 1) : vec4(0.22f, 0.22f, 0.28f, 1));
    p->TintGradient({1.2f, 1.2f, 1.2f, 1}, {0.8f, 0.8f, 0.8f, 1});
    p->StrokeRoundedRect({1.5f, 1.5f}, {w - 1.5f, h - 1.5f}, r - 1.5f, 3,
                         on ? kGold : vec4(0.55f, 0.52f, 0.5f, 1));
    const vec2 knob{on ? w - r : r, r};
    p->FillCircle(knob + vec2(0, 2), r - 6, {0, 0, 0, 0.3f});
    p->FillCircle(knob, r - 7, {0.98f, 0.95f, 0.88f, 1});
    p->FillCircle(knob - vec2(r * 0.2f, r * 0.25f), r * 0.28f, {1, 1, 1, 0.6f});
    return p;
}

PicturePtr Chip(int w, int h, bool selected) {
    auto p = std::make_shared<Picture>(w, h);
    const float r = h * 0.32f;
    if (selected) {
        p->FillRoundedRect({0, 0}, {float(w), float(h)}, r, vec4(1));
        p->TintGradient({1.0f, 0.88f, 0.45f, 1}, kGoldDeep);
        p->StrokeRoundedRect({1.5f, 1.5f}, {w - 1.5f, h - 1.5f}, r - 1, 3, {1, 0.97f, 0.8f, 1});
        p->FillRoundedRect({r * 0.5f, 4}, {w - r * 0.5f, h * 0.42f}, h * 0.12f, {1, 1, 1, 0.25f});
    } else {
        p->FillRoundedRect({0, 0}, {float(w), float(h)}, r, {0.12f, 0.09f, 0.16f, 0.95f});
        p->StrokeRoundedRect({1.5f, 1.5f}, {w - 1.5f, h - 1.5f}, r - 1, 2, vec4(vec3(kGold), 0.55f));
    }
    p->border = vec4(std::ceil(r) + 2);
    return p;
}

PicturePtr SliderTrack(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    const float r = h * 0.5f;
    p->FillRoundedRect({0, 0}, {float(w), float(h)}, r, {0.04f, 0.03f, 0.07f, 0.95f});
    p->StrokeRoundedRect({1, 1}, {w - 1.0f, h - 1.0f}, r - 1, 2, vec4(vec3(kGold), 0.5f));
    p->border = vec4(std::ceil(r) + 1);
    return p;
}

PicturePtr SliderFill(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    const float r = h * 0.5f;
    p->FillRoundedRect({0, 0}, {float(w), float(h)}, r, vec4(1));
    p->TintGradient({0.55f, 0.95f, 0.70f, 1}, {0.10f, 0.55f, 0.42f, 1});
    p->border = vec4(std::ceil(r) + 1);
    return p;
}

PicturePtr SliderKnob(int size) {
    auto p = std::make_shared<Picture>(size, size);
    const vec2 c{size * 0.5f, size * 0.5f};
    p->FillCircle(c + vec2(0, 2), size * 0.46f, {0, 0, 0, 0.35f});
    p->FillCircle(c, size * 0.44f, kGold);
    p->FillCircle(c, size * 0.30f, {0.98f, 0.93f, 0.78f, 1});
    p->FillCircle(c - vec2(size * 0.08f), size * 0.12f, {1, 1, 1, 0.7f});
    return p;
}

PicturePtr CloseButton(int size) {
    auto p = std::make_shared<Picture>(size, size);
    const vec2 c{size * 0.5f, size * 0.5f};
    p->FillCircle(c + vec2(0, 3), size * 0.46f, {0, 0, 0, 0.35f});
    p->FillCircle(c, size * 0.45f, kGold);
    p->FillCircle(c, size * 0.39f, {0.78f, 0.16f, 0.10f, 1});
    p->TintGradient({1.15f, 1.1f, 1.1f, 1}, {0.8f, 0.8f, 0.8f, 1});
    const float a = size * 0.17f;
    p->FillLine(c - vec2(a), c + vec2(a), size * 0.09f, {1, 0.96f, 0.88f, 1});
    p->FillLine(c + vec2(-a, a), c + vec2(a, -a), size * 0.09f, {1, 0.96f, 0.88f, 1});
    return p;
}

PicturePtr Divider(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    const float y = h * 0.5f;
    p->FillLine({8, y}, {w - 8.0f, y}, 2, vec4(vec3(kGold), 0.55f));
    p->FillPolygon({{w * 0.5f, y - h * 0.4f},
                    {w * 0.5f + h * 0.4f, y},
                    {w * 0.5f, y + h * 0.4f},
                    {w * 0.5f - h * 0.4f, y}},
                   kGold);
    return p;
}

PicturePtr Medallion(int size, vec4 inner, vec4 outer) {
    auto p = std::make_shared<Picture>(size, size);
    const vec2 c{size * 0.5f, size * 0.5f};
    p->FillCircle(c + vec2(0, 3), size * 0.47f, {0, 0, 0, 0.35f});
    p->FillCircle(c, size * 0.46f, kGold);
    p->FillCircle(c, size * 0.41f, outer);
    p->FillCircle(c, size * 0.34f, inner);
    p->TintGradient({1.25f, 1.2f, 1.2f, 1}, {0.75f, 0.75f, 0.8f, 1});
    p->FillRing(c, size * 0.34f, size * 0.32f, vec4(vec3(kGold), 0.7f));
    return p;
}

PicturePtr VideoBadge(int size) {
    auto p = std::make_shared<Picture>(size, size);
    const vec2 c{size * 0.5f, size * 0.5f};
    p->FillCircle(c, size * 0.48f, {0.85f, 0.20f, 0.12f, 1});
    p->FillRing(c, size * 0.48f, size * 0.42f, kGold);
    p->DrawIcon(engine::IconShape::Play, c - vec2(size * 0.2f), c + vec2(size * 0.22f, size * 0.2f), vec4(1));
    return p;
}

}  // namespace menuart
