/*
 * Paints menu pictures from simple shapes, with each call returning a newly made Picture that the
 * caller shares. Shapes are layered back to front: shadow, rim, face, then symbol, and a later
 * shape covers what lies under it. Where a gradient is applied, its place in the order decides
 * which layers it shades. Medallion is the plate under boss emblems, skill icons and the swords
 * badge, whose symbols are drawn over it through Pen in unit coordinates. Measures are mostly
 * fractions of the size, but some insets and shadow offsets are fixed pixels, so very small
 * pictures lose their proportions.
 */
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
    // Shades the pill alone: the rim and the knob come later and keep their flat colours.
    p->TintGradient({1.2f, 1.2f, 1.2f, 1}, {0.8f, 0.8f, 0.8f, 1});
    p->StrokeRoundedRect({1.5f, 1.5f}, {w - 1.5f, h - 1.5f}, r - 1.5f, 3,
                         on ? kGold : vec4(0.55f, 0.52f, 0.5f, 1));
    // The knob sits one radius in from either end, centred in the rounded cap: a 100 by 40 switch
    // puts it at x = 80 when on and x = 20 when off.
    const vec2 knob{on ? w - r : r, r};
    // The shadow is one pixel larger than the knob and two lower, so a thin dark edge shows
    // beneath it.
    p->FillCircle(knob + vec2(0, 2), r - 6, {0, 0, 0, 0.3f});
    p->FillCircle(knob, r - 7, {0.98f, 0.95f, 0.88f, 1});
    p->FillCircle(knob - vec2(r * 0.2f, r * 0.25f), r * 0.28f, {1, 1, 1, 0.6f});
    return p;
}

PicturePtr Chip(int w, int h, bool selected) {
    auto p = std::make_shared<Picture>(w, h);
    const float r = h * 0.32f;
    if (selected) {
        // Filled white so that the gradient after it supplies the gold; the rim and the gloss are
        // added later to stay untinted.
        p->FillRoundedRect({0, 0}, {float(w), float(h)}, r, vec4(1));
        p->TintGradient({1.0f, 0.88f, 0.45f, 1}, kGoldDeep);
        p->StrokeRoundedRect({1.5f, 1.5f}, {w - 1.5f, h - 1.5f}, r - 1, 3, {1, 0.97f, 0.8f, 1});
        p->FillRoundedRect({r * 0.5f, 4}, {w - r * 0.5f, h * 0.42f}, h * 0.12f, {1, 1, 1, 0.25f});
    } else {
        p->FillRoundedRect({0, 0}, {float(w), float(h)}, r, {0.12f, 0.09f, 0.16f, 0.95f});
        p->StrokeRoundedRect({1.5f, 1.5f}, {w - 1.5f, h - 1.5f}, r - 1, 2, vec4(vec3(kGold), 0.55f));
    }
    // The fixed margin for sliced drawing must clear the rounded corners, or they would stretch
    // with the chip. A height of 64 gives r = 20.48, rounded up to 21, plus 2, so 23 pixels.
    p->border = vec4(std::ceil(r) + 2);
    return p;
}

PicturePtr SliderTrack(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    const float r = h * 0.5f;
    p->FillRoundedRect({0, 0}, {float(w), float(h)}, r, {0.04f, 0.03f, 0.07f, 0.95f});
    p->StrokeRoundedRect({1, 1}, {w - 1.0f, h - 1.0f}, r - 1, 2, vec4(vec3(kGold), 0.5f));
    // Keeps the round ends out of the stretched middle; the fill uses the same formula, so both
    // keep matching ends at equal heights.
    p->border = vec4(std::ceil(r) + 1);
    return p;
}

PicturePtr SliderFill(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    const float r = h * 0.5f;
    p->FillRoundedRect({0, 0}, {float(w), float(h)}, r, vec4(1));
    // Turns the white bar green, from light to dark; a coloured base would mix with these tones.
    p->TintGradient({0.55f, 0.95f, 0.70f, 1}, {0.10f, 0.55f, 0.42f, 1});
    p->border = vec4(std::ceil(r) + 1);
    return p;
}

PicturePtr SliderKnob(int size) {
    auto p = std::make_shared<Picture>(size, size);
    const vec2 c{size * 0.5f, size * 0.5f};
    p->FillCircle(c + vec2(0, 2), size * 0.46f, {0, 0, 0, 0.35f});
    // The cream disc drawn next leaves a gold ring 0.14 of the size wide, 7 pixels at size 50.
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
    // Comes before the cross, which therefore stays evenly pale while the rim and the red face are
    // shaded.
    p->TintGradient({1.15f, 1.1f, 1.1f, 1}, {0.8f, 0.8f, 0.8f, 1});
    // Half the extent of the cross along each axis. At size 96 it is about 16 pixels, well inside
    // the red disc's radius of 37.
    const float a = size * 0.17f;
    p->FillLine(c - vec2(a), c + vec2(a), size * 0.09f, {1, 0.96f, 0.88f, 1});
    p->FillLine(c + vec2(-a, a), c + vec2(a, -a), size * 0.09f, {1, 0.96f, 0.88f, 1});
    return p;
}

PicturePtr Divider(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    const float y = h * 0.5f;
    // The rule stops 8 pixels short of each side, so the width has to be more than 16 for it to
    // run left to right.
    p->FillLine({8, y}, {w - 8.0f, y}, 2, vec4(vec3(kGold), 0.55f));
    p->FillPolygon({{w * 0.5f, y - h * 0.4f},
                    {w * 0.5f + h * 0.4f, y},
                    {w * 0.5f, y + h * 0.4f},
                    {w * 0.5f - h * 0.4f, y}},
                   kGold);
    return p;
}

// Draws only the plate; the caller adds a symbol afterwards, which the gradient here then leaves
// alone.
PicturePtr Medallion(int size, vec4 inner, vec4 outer) {
    auto p = std::make_shared<Picture>(size, size);
    const vec2 c{size * 0.5f, size * 0.5f};
    p->FillCircle(c + vec2(0, 3), size * 0.47f, {0, 0, 0, 0.35f});
    p->FillCircle(c, size * 0.46f, kGold);
    p->FillCircle(c, size * 0.41f, outer);
    p->FillCircle(c, size * 0.34f, inner);
    p->TintGradient({1.25f, 1.2f, 1.2f, 1}, {0.75f, 0.75f, 0.8f, 1});
    // Drawn after the gradient, so the thin gold line between the inner and outer colours keeps
    // its own tone.
    p->FillRing(c, size * 0.34f, size * 0.32f, vec4(vec3(kGold), 0.7f));
    return p;
}

PicturePtr VideoBadge(int size) {
    auto p = std::make_shared<Picture>(size, size);
    const vec2 c{size * 0.5f, size * 0.5f};
    p->FillCircle(c, size * 0.48f, {0.85f, 0.20f, 0.12f, 1});
    p->FillRing(c, size * 0.48f, size * 0.42f, kGold);
    // The box reaches 0.22 to the right but 0.20 to the left, which nudges the triangle off
    // centre, since its bulk lies on the left.
    p->DrawIcon(engine::IconShape::Play, c - vec2(size * 0.2f), c + vec2(size * 0.22f, size * 0.2f), vec4(1));
    return p;
}

namespace {
// Indexed like the cases of DrawBoss, so a change in the order of one must be made in the other.
const vec4 kBossTint[5] = {{0.86f, 0.62f, 0.26f, 1},
                           {0.30f, 0.62f, 0.30f, 1},
                           {0.86f, 0.28f, 0.14f, 1},
                           {0.22f, 0.46f, 0.80f, 1},
                           {0.78f, 0.40f, 0.78f, 1}};

// Shapes in a unit square (0..1, y down) scaled onto the picture.
struct Pen {
    Picture& p;
    float s;
    void Circle(float x, float y, float r, vec4 c) { p.FillCircle({x * s, y * s}, r * s, c); }
    void Line(float x0, float y0, float x1, float y1, float w, vec4 c) {
        p.FillLine({x0 * s, y0 * s}, {x1 * s, y1 * s}, w * s, c);
    }
    void Poly(std::initializer_list<vec2> pts, vec4 c) {
        std::vector<vec2> v;
        for (vec2 q : pts) v.push_back(q * s);
        p.FillPolygon(v, c);
    }
};

void DrawBoss(Pen& d, int index) {
    const vec4 ink{0.10f, 0.06f, 0.08f, 1}, eye{1.0f, 0.9f, 0.4f, 1};
    switch (index) {
        case 0:  // scorpion: segmented body, claws, a tail curled over the back
            // Four overlapping discs climb from y = 0.62 to 0.41 while shrinking from 0.09 to
            // 0.066, ending where the tail starts.
            for (int i = 0; i < 4; ++i) d.Circle(0.5f, 0.62f - i * 0.07f, 0.09f - i * 0.008f, ink);
            d.Line(0.5f, 0.40f, 0.66f, 0.28f, 0.06f, ink);
            d.Line(0.66f, 0.28f, 0.62f, 0.18f, 0.05f, ink);
            d.Poly({{0.60f, 0.16f}, {0.52f, 0.22f}, {0.58f, 0.24f}}, ink);
            d.Line(0.42f, 0.66f, 0.28f, 0.74f, 0.05f, ink);
            d.Line(0.58f, 0.66f, 0.72f, 0.74f, 0.05f, ink);
            d.Circle(0.26f, 0.76f, 0.055f, ink);
            d.Circle(0.74f, 0.76f, 0.055f, ink);
            for (int i = 0; i < 3; ++i) {
                // The legs fan out: the first rises by 0.04 towards its tip, and the last lies
                // level at 0.62.
                d.Line(0.42f, 0.50f + i * 0.06f, 0.30f, 0.46f + i * 0.08f, 0.025f, ink);
                d.Line(0.58f, 0.50f + i * 0.06f, 0.70f, 0.46f + i * 0.08f, 0.025f, ink);
            }
            break;
        case 1:  // ape: a broad head with ears, brow and a muzzle
            d.Circle(0.30f, 0.44f, 0.08f, ink);
            d.Circle(0.70f, 0.44f, 0.08f, ink);
            d.Circle(0.5f, 0.48f, 0.22f, ink);
            // The lighter muzzle goes over the head, so the mouth line has to be drawn after it to
            // show.
            d.Circle(0.5f, 0.60f, 0.12f, {0.55f, 0.38f, 0.28f, 1});
            d.Circle(0.42f, 0.44f, 0.035f, eye);
            d.Circle(0.58f, 0.44f, 0.035f, eye);
            d.Line(0.34f, 0.37f, 0.66f, 0.37f, 0.04f, ink);
            d.Line(0.45f, 0.64f, 0.55f, 0.64f, 0.02f, ink);
            break;
        case 2:  // dragon: a coiling body, a horned head and a flame
            for (int i = 0; i < 14; ++i) {
                // Runs from 0 to 1 with both ends included, hence 13 for 14 discs. The discs
                // follow almost one full sine wave while the radius shrinks from 0.065 to 0.045.
                const float t = i / 13.0f;
                d.Circle(0.25f + t * 0.45f, 0.70f - std::sin(t * 6.0f) * 0.10f - t * 0.12f,
                         0.065f - t * 0.02f, ink);
            }
            d.Circle(0.72f, 0.44f, 0.09f, ink);
            d.Poly({{0.70f, 0.36f}, {0.62f, 0.22f}, {0.74f, 0.34f}}, ink);
            d.Poly({{0.78f, 0.38f}, {0.82f, 0.24f}, {0.82f, 0.40f}}, ink);
            d.Circle(0.75f, 0.42f, 0.022f, eye);
            d.Poly({{0.80f, 0.48f}, {0.92f, 0.54f}, {0.80f, 0.54f}}, {1.0f, 0.6f, 0.2f, 1});
            break;
        case 3:  // whale: a great body under a crescent moon
            d.Circle(0.70f, 0.26f, 0.11f, {1.0f, 0.95f, 0.75f, 1});
            // Covers part of the moon with the boss's own tint, shifted right and up, so that a
            // crescent remains.
            d.Circle(0.75f, 0.23f, 0.10f, kBossTint[3]);
            d.Poly({{0.18f, 0.60f},
                    {0.40f, 0.44f},
                    {0.66f, 0.46f},
                    {0.78f, 0.58f},
                    {0.62f, 0.70f},
                    {0.32f, 0.70f}},
                   ink);
            d.Poly({{0.76f, 0.58f}, {0.90f, 0.46f}, {0.86f, 0.60f}, {0.92f, 0.70f}}, ink);
            d.Circle(0.30f, 0.57f, 0.025f, eye);
            d.Line(0.22f, 0.64f, 0.44f, 0.66f, 0.015f, {0.6f, 0.7f, 0.9f, 1});
            break;
        default:  // fox: a pointed face with tall ears over a fan of tails
            for (int i = 0; i < 9; ++i) {
                // Nine tails from -80 to 80 degrees, measured from straight up; the middle one, i
                // = 4, runs from (0.5, 0.62) to (0.5, 0.32). The face is drawn afterwards and
                // hides their roots.
                const float a = glm::radians(-80.0f + i * 20.0f);
                d.Line(0.5f, 0.62f, 0.5f + std::sin(a) * 0.30f, 0.62f - std::cos(a) * 0.30f, 0.07f,
                       {0.95f, 0.92f, 0.96f, 1});
            }
            d.Poly({{0.34f, 0.46f}, {0.66f, 0.46f}, {0.5f, 0.74f}}, ink);
            d.Poly({{0.34f, 0.48f}, {0.36f, 0.30f}, {0.46f, 0.46f}}, ink);
            d.Poly({{0.66f, 0.48f}, {0.64f, 0.30f}, {0.54f, 0.46f}}, ink);
            d.Circle(0.44f, 0.54f, 0.02f, eye);
            d.Circle(0.56f, 0.54f, 0.02f, eye);
            break;
    }
}
}  // namespace

PicturePtr BossEmblem(int index, int size) {
    // Keeps the table lookup in range: -1 gives the scorpion and 9 the fox.
    index = std::clamp(index, 0, 4);
    const vec4 tint = kBossTint[index];
    // The inner disc is the tint moved a quarter of the way to white, the outer one the tint at
    // 55%. For index 2 the red channel of 0.86 becomes 0.895 inside and 0.473 outside.
    auto p = Medallion(size, vec4(glm::mix(vec3(tint), vec3(1), 0.25f), 1), vec4(vec3(tint) * 0.55f, 1));
    Pen pen{*p, float(size)};
    DrawBoss(pen, index);
    return p;
}

PicturePtr Chest(int size, bool open) {
    auto p = std::make_shared<Picture>(size, size);
    Pen d{*p, float(size)};
    const vec4 wood{0.62f, 0.20f, 0.12f, 1}, woodDark{0.40f, 0.10f, 0.07f, 1}, band = kGold;
    if (open) {
        // Drawn first, so the glow stays behind the chest and shows only around it.
        d.Circle(0.5f, 0.42f, 0.36f, {1.0f, 0.86f, 0.45f, 0.35f});
    }
    // Body.
    p->FillRoundedRect({size * 0.14f, size * 0.48f}, {size * 0.86f, size * 0.86f}, size * 0.05f, wood);
    p->FillRoundedRect({size * 0.14f, size * 0.74f}, {size * 0.86f, size * 0.86f}, size * 0.04f, woodDark);
    if (open) {
        // The lid thrown back, coins heaped inside.
        p->FillRoundedRect({size * 0.16f, size * 0.22f}, {size * 0.84f, size * 0.40f}, size * 0.05f,
                           woodDark);
        // Seven coins from x = 0.24 to 0.75, with every second one raised by 0.03 for an uneven
        // heap.
        for (int i = 0; i < 7; ++i) d.Circle(0.24f + i * 0.085f, 0.48f - (i % 2) * 0.03f, 0.06f, band);
        d.Circle(0.5f, 0.42f, 0.07f, {1.0f, 0.95f, 0.7f, 1});
    } else {
        // The shut lid reaches down to 0.52, past the body's top edge at 0.48, so no gap shows
        // between them.
        p->FillRoundedRect({size * 0.12f, size * 0.30f}, {size * 0.88f, size * 0.52f}, size * 0.10f, wood);
        p->TintGradient({1.25f, 1.2f, 1.2f, 1}, {0.9f, 0.9f, 0.9f, 1});
    }
    // The straps run over the lid when the chest is shut and start at the body's edge when it is
    // open, as the lid is then thrown back.
    for (float x : {0.26f, 0.74f}) d.Line(x, open ? 0.48f : 0.31f, x, 0.86f, 0.05f, band);
    p->StrokeRoundedRect({size * 0.14f, size * 0.48f}, {size * 0.86f, size * 0.86f}, size * 0.05f,
                         size * 0.025f, band);
    p->FillRoundedRect({size * 0.43f, size * 0.46f}, {size * 0.57f, size * 0.62f}, size * 0.02f, band);
    d.Circle(0.5f, 0.54f, 0.025f, woodDark);
    return p;
}

PicturePtr SkillIcon(const std::string& name, int size) {
    enum Sign { Flame, Frost, Breath, Quake, Tide, Poison, Wind, Moon, Thunder, FoxFire };
    struct Element {
        const char* word;
        Sign sign;
        vec4 colour;
    };
    // The row order matters, because the first word found in the name wins: a name holding both 龙
    // and 冰 gets Breath, since that row comes earlier. Put a more specific word above a more
    // general one.
    static const Element kElements[] = {
        {"熔岩", Flame, {0.90f, 0.36f, 0.12f, 1}}, {"爆裂", Flame, {0.92f, 0.48f, 0.10f, 1}},
        {"龙", Breath, {0.92f, 0.70f, 0.20f, 1}},  {"霜", Frost, {0.45f, 0.75f, 0.95f, 1}},
        {"冰", Frost, {0.55f, 0.85f, 0.98f, 1}},   {"地", Quake, {0.62f, 0.46f, 0.30f, 1}},
        {"潮", Tide, {0.16f, 0.62f, 0.72f, 1}},    {"毒", Poison, {0.42f, 0.70f, 0.24f, 1}},
        {"风", Wind, {0.55f, 0.82f, 0.66f, 1}},    {"月", Moon, {0.58f, 0.48f, 0.86f, 1}},
        {"雷", Thunder, {0.95f, 0.84f, 0.26f, 1}}, {"狐", FoxFire, {0.90f, 0.42f, 0.70f, 1}},
    };
    // Used when no word matches, as with an empty name: the Breath sign in a bronze tone of its
    // own.
    Element e{"", Breath, {0.80f, 0.62f, 0.30f, 1}};
    for (const Element& k : kElements)
        if (name.find(k.word) != std::string::npos) {
            e = k;
            break;
        }
    auto p =
        Medallion(size, vec4(glm::mix(vec3(e.colour), vec3(1), 0.2f), 1), vec4(vec3(e.colour) * 0.45f, 1));
    Pen d{*p, float(size)};
    const vec4 ink{1.0f, 0.97f, 0.90f, 1};
    switch (e.sign) {
        case Flame:
        // Fox fire shares the flame's shape and differs only in colour.
        case FoxFire:
            d.Poly({{0.5f, 0.24f},
                    {0.66f, 0.52f},
                    {0.62f, 0.70f},
                    {0.5f, 0.76f},
                    {0.38f, 0.70f},
                    {0.34f, 0.52f}},
                   ink);
            // A smaller flame in the element's colour, laid over the pale one to look like its
            // core.
            d.Poly({{0.5f, 0.46f}, {0.58f, 0.62f}, {0.5f, 0.70f}, {0.42f, 0.62f}}, vec4(vec3(e.colour), 1));
            break;
        case Frost:
            for (int i = 0; i < 3; ++i) {
                // Three strokes through the centre at 0, 60 and 120 degrees make the six arms of a
                // snowflake.
                const float a = glm::radians(60.0f * i);
                d.Line(0.5f - std::sin(a) * 0.24f, 0.5f - std::cos(a) * 0.24f, 0.5f + std::sin(a) * 0.24f,
                       0.5f + std::cos(a) * 0.24f, 0.035f, ink);
            }
            d.Circle(0.5f, 0.5f, 0.05f, ink);
            break;
        case Breath:
            for (int i = 0; i < 3; ++i)
                d.Line(0.28f, 0.5f, 0.72f, 0.32f + i * 0.18f, 0.05f - i * 0.008f, ink);
            d.Circle(0.28f, 0.5f, 0.07f, ink);
            break;
        case Quake:
            d.Poly({{0.24f, 0.66f}, {0.40f, 0.40f}, {0.50f, 0.56f}, {0.60f, 0.34f}, {0.76f, 0.66f}}, ink);
            d.Line(0.46f, 0.66f, 0.54f, 0.74f, 0.03f, ink);
            break;
        case Tide:
            for (int i = 0; i < 2; ++i) {
                // Two identical zigzags, at y = 0.44 and y = 0.60, stand for waves.
                const float y = 0.44f + i * 0.16f;
                d.Line(0.26f, y, 0.38f, y - 0.06f, 0.04f, ink);
                d.Line(0.38f, y - 0.06f, 0.50f, y, 0.04f, ink);
                d.Line(0.50f, y, 0.62f, y - 0.06f, 0.04f, ink);
                d.Line(0.62f, y - 0.06f, 0.74f, y, 0.04f, ink);
            }
            break;
        case Poison:
            d.Circle(0.42f, 0.52f, 0.11f, ink);
            d.Circle(0.58f, 0.46f, 0.09f, ink);
            d.Circle(0.56f, 0.62f, 0.07f, ink);
            break;
        case Wind:
            for (int i = 0; i < 3; ++i)
                d.Line(0.30f + i * 0.08f, 0.32f + i * 0.02f, 0.40f + i * 0.10f, 0.72f, 0.04f, ink);
            break;
        case Moon:
            d.Circle(0.5f, 0.5f, 0.22f, ink);
            // Uses the same mix as the medallion's inner disc, so the overlap reads as background
            // and leaves a crescent.
            d.Circle(0.58f, 0.44f, 0.20f, vec4(glm::mix(vec3(e.colour), vec3(1), 0.2f), 1));
            break;
        case Thunder:
            d.Poly({{0.56f, 0.22f},
                    {0.36f, 0.54f},
                    {0.50f, 0.54f},
                    {0.42f, 0.80f},
                    {0.66f, 0.44f},
                    {0.52f, 0.44f}},
                   ink);
            break;
    }
    return p;
}

PicturePtr SwordsIcon(int size) {
    auto p = Medallion(size, {0.20f, 0.58f, 0.46f, 1}, {0.06f, 0.30f, 0.26f, 1});
    Pen d{*p, float(size)};
    const vec4 blade{0.95f, 0.95f, 1.0f, 1}, hilt = kGold;
    // The blades cross at (0.5, 0.5) with their points up; the guards below lie at right angles to
    // them, and the pommels close the lower ends.
    d.Line(0.30f, 0.30f, 0.68f, 0.68f, 0.06f, blade);
    d.Line(0.70f, 0.30f, 0.32f, 0.68f, 0.06f, blade);
    d.Line(0.60f, 0.74f, 0.74f, 0.60f, 0.05f, hilt);
    d.Line(0.40f, 0.74f, 0.26f, 0.60f, 0.05f, hilt);
    d.Circle(0.72f, 0.72f, 0.04f, hilt);
    d.Circle(0.28f, 0.72f, 0.04f, hilt);
    return p;
}

}  // namespace menuart
