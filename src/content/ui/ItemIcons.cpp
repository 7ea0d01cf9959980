/*
 * Paints the two fruit icons as filled shapes on a dark ringed disc. Each painter starts with Disc
 * and then works from back to front, since a later shape covers an earlier one; the order of the
 * calls is what hides the bases of leaves, scales and petals. Leaf and Ellipse only compute
 * outlines, which FillPolygon then fills. Lengths are in tenths of the icon's size, so the drawing
 * scales with it.
 */
#include "content/ui/ItemIcons.h"

#include <cmath>

#include "progression/ContentEnums.h"

using engine::Picture;
using engine::PicturePtr;
using glm::vec2;
using glm::vec4;

namespace {
constexpr float kPi = 3.14159265f;

// Alpha is kept. A factor above 1 brightens, as the scales on the dragon fruit's skin do with 1.2.
vec4 Shade(vec4 c, float f) { return {glm::vec3(c) * f, c.a}; }

// An ellipse of radii `r` turned by `angle` (radians, clockwise on screen) as a polygon.
std::vector<vec2> Ellipse(vec2 centre, vec2 r, float angle, int n = 28) {
    // The points go once round without repeating the first, so the polygon's closing edge joins
    // the last to it. With 28 points each step is about 13 degrees.
    std::vector<vec2> pts;
    const float ca = std::cos(angle), sa = std::sin(angle);
    for (int i = 0; i < n; ++i) {
        const float t = 2 * kPi * float(i) / float(n);
        const vec2 p(std::cos(t) * r.x, std::sin(t) * r.y);
        pts.push_back(centre + vec2(p.x * ca - p.y * sa, p.x * sa + p.y * ca));
    }
    return pts;
}

// A leaf or petal: pointed at both ends, from `base` towards `tip`, `width` across at its widest.
std::vector<vec2> Leaf(vec2 base, vec2 tip, float width) {
    // `across` is the unit vector at right angles to the leaf. The lower bound on the length
    // avoids dividing by zero: if `base` equals `tip`, all points fall on `base`.
    const vec2 along = tip - base, across = vec2(-along.y, along.x) / std::max(glm::length(along), 1e-3f);
    std::vector<vec2> pts;
    const int n = 10;
    // The sine is 0 at both ends and 1 halfway, which gives the points and puts the full `width`
    // in the middle.
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / float(n);
        pts.push_back(base + along * t + across * (std::sin(t * kPi) * width * 0.5f));
    }
    // Comes back along the other side without the two end points, which are already in the list:
    // 11 points out and 9 back.
    for (int i = n - 1; i > 0; --i) {
        const float t = float(i) / float(n);
        pts.push_back(base + along * t - across * (std::sin(t * kPi) * width * 0.5f));
    }
    return pts;
}

// The ground is the ring's colour darkened, with a slight blue added. At 150 pixels the disc's
// radius is 73 and the ring covers 67 to 73.
PicturePtr Disc(int size, vec4 ring) {
    auto p = std::make_shared<Picture>(size, size, vec4(0));
    const vec2 c(size * 0.5f);
    p->FillCircle(c, size * 0.5f - 2, Shade(ring, 0.22f) + vec4(0.02f, 0.02f, 0.04f, 0));
    p->FillRing(c, size * 0.5f - 2, size * 0.5f - 8, Shade(ring, 0.9f));
    return p;
}

// The fruit's middle is a little below the disc's, at 54% of the height, which leaves room for the
// scales rising above it.
PicturePtr DragonFruit(int size) {
    const vec4 skin{0.86f, 0.12f, 0.42f, 1}, skinDark{0.55f, 0.05f, 0.25f, 1}, tip{0.55f, 0.8f, 0.2f, 1},
        leaf{0.18f, 0.46f, 0.16f, 1};
    PicturePtr p = Disc(size, {0.95f, 0.3f, 0.5f, 1});
    const float u = size / 10.0f;
    const vec2 m(size * 0.5f, size * 0.54f);
    // The bush's leaves behind the fruit.
    for (float a : {-2.4f, -1.9f, -1.25f})
        p->FillPolygon(Leaf(m + vec2(0, 2.4f * u),
                            m + vec2(0, 2.4f * u) + vec2(std::cos(a), -std::sin(a)) * 3.6f * u, 0.9f * u),
                       leaf);
    for (float a : {-0.7f, -0.2f})
        p->FillPolygon(Leaf(m + vec2(0, 2.4f * u),
                            m + vec2(0, 2.4f * u) + vec2(-std::cos(a), -std::sin(a)) * 3.4f * u, 0.9f * u),
                       Shade(leaf, 0.8f));
    // The scales stand out of the skin and curl up, green at their tips.
    for (int i = 0; i < 7; ++i) {
        // Runs from 27 to 153 degrees, from the left side over the top to the right.
        const float a = kPi * (0.15f + 0.7f * float(i) / 6.0f);
        const vec2 out(-std::cos(a), -std::sin(a) * 0.6f + 0.25f);
        const vec2 base = m + vec2(out.x * 2.0f * u, (i % 2 ? -0.6f : 0.4f) * u);
        // The added -0.7 bends the scale upwards and keeps the vector's y below zero, so normalize
        // never gets a zero vector.
        p->FillPolygon(Leaf(base, base + glm::normalize(out + vec2(0, -0.7f)) * 2.2f * u, 1.0f * u), tip);
    }
    // Covers the bases of the scales, so that only their ends stand out past the skin.
    p->FillPolygon(Ellipse(m, {2.6f * u, 3.1f * u}, 0), skinDark);
    // Smaller and moved up and left, so the dark rim is 0.6u wide on the right but only 0.1u on
    // the left, like a shadow.
    p->FillPolygon(Ellipse(m + vec2(-0.25f * u, -0.25f * u), {2.25f * u, 2.75f * u}, 0), skin);
    // Scales flat on the skin, in rows.
    for (int row = 0; row < 3; ++row)
        for (int k = -1; k <= 1; ++k) {
            // The middle row is shifted by 0.6u, so its scales sit between those of the rows above
            // and below.
            const vec2 base = m + vec2((k * 1.3f + (row % 2) * 0.6f - 0.3f) * u, (row * 1.5f - 1.0f) * u);
            p->FillPolygon(Leaf(base, base + vec2(0.2f * u, -1.3f * u), 0.8f * u), Shade(skin, 1.2f));
            p->FillCircle(base + vec2(0.2f * u, -1.3f * u), 0.22f * u, tip);
        }
    p->FillCircle(m + vec2(-1.1f * u, -1.5f * u), 0.55f * u, vec4(1, 1, 1, 0.55f));
    return p;
}

PicturePtr SnowLotus(int size) {
    const vec4 petal{0.97f, 0.97f, 1.0f, 1}, petalShade{0.78f, 0.84f, 0.95f, 1}, leaf{0.35f, 0.55f, 0.42f, 1},
        heart{1.0f, 0.85f, 0.3f, 1};
    PicturePtr p = Disc(size, {0.7f, 0.85f, 1.0f, 1});
    const float u = size / 10.0f;
    const vec2 m(size * 0.5f, size * 0.58f);
    // The rosette of leaves under the flower.
    for (float a : {0.25f, 0.75f, -0.05f, 1.05f})
        p->FillPolygon(
            Leaf(m + vec2(0, 1.0f * u),
                 m + vec2(0, 1.0f * u) + vec2(std::cos(a * kPi), std::sin(a * kPi) * 0.45f) * 3.9f * u,
                 1.3f * u),
            Shade(leaf, a < 0 || a > 1 ? 0.8f : 1.0f));
    // The outer petals fan out, the inner ones stand up around the heart.
    for (int i = 0; i < 7; ++i) {
        // Runs from 189 to 351 degrees; with y growing downwards that is the upper half, and the
        // fourth petal points straight up.
        const float a = kPi * (1.05f + 0.9f * float(i) / 6.0f);
        const vec2 dir(std::cos(a), std::sin(a));
        // The shaded petal is longer and wider than the white one over it, which leaves an edge
        // that parts neighbouring petals.
        p->FillPolygon(Leaf(m, m + dir * 3.5f * u, 1.5f * u), petalShade);
        p->FillPolygon(Leaf(m + dir * 0.2f * u, m + dir * 3.2f * u, 1.1f * u), petal);
    }
    for (int i = 0; i < 4; ++i) {
        // A narrower fan, 225 to 315 degrees, of shorter petals in front of the outer ones.
        const float a = kPi * (1.25f + 0.5f * float(i) / 3.0f);
        const vec2 dir(std::cos(a), std::sin(a));
        p->FillPolygon(Leaf(m + vec2(0, 0.3f * u), m + dir * 2.4f * u, 1.2f * u), petal);
        p->FillLine(m + dir * 0.6f * u, m + dir * 1.9f * u, 0.12f * u, petalShade);
    }
    // Drawn last, to cover the place where the petals meet.
    p->FillCircle(m + vec2(0, -0.2f * u), 0.75f * u, Shade(heart, 0.8f));
    p->FillCircle(m + vec2(-0.15f * u, -0.35f * u), 0.5f * u, heart);
    return p;
}
}  // namespace

// The enum's value is the index, so both must be 0 or 1; another fruit needs a larger vector as
// well as its own painter.
std::vector<PicturePtr> ItemIcons(int size) {
    std::vector<PicturePtr> icons(2);
    icons[int(ItemType::血龙果)] = DragonFruit(size);
    icons[int(ItemType::雪莲)] = SnowLotus(size);
    return icons;
}
