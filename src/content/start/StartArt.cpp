/*
 * Paints the start screen's pictures in code. Each painter stacks shapes from back to front in a
 * Picture of the requested size, so the order of the calls decides what covers what. The title
 * emblem and the loading backdrop go through Picture::Shared under a name that includes their
 * size; the other functions build a new picture at every call, so a caller that needs one
 * repeatedly should keep it. The egg portrait is the one picture drawn from game data, through the
 * egg table and the egg's 3D model.
 */
#include "content/start/StartArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/models/BodyPlans.h"
#include "content/models/ModelBuilder.h"
#include "content/ui/BeastPortraits.h"
#include "progression/EggTable.h"

using engine::Picture;
using engine::PicturePtr;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace startart {
namespace {
constexpr float kPi = 3.14159265f;
const vec4 kGold{1.0f, 0.82f, 0.36f, 1};
const vec4 kGoldDark{0.62f, 0.42f, 0.12f, 1};

// Points of an egg outline (wider below) in a box.
std::vector<vec2> EggOutline(vec2 centre, float rx, float ry, int n = 64) {
    std::vector<vec2> pts;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * float(i) / float(n);
        // The lower half is a plain ellipse. Above the middle the width shrinks with height: at s
        // = -0.5 the factor is 0.91, so the half-width is 0.79 of rx where the matching point
        // below has 0.87.
        const float s = std::sin(a), c = std::cos(a);
        // y down: the top (s < 0) narrows.
        const float narrow = s < 0 ? 1.0f + 0.18f * s : 1.0f;
        pts.push_back(centre + vec2(c * rx * narrow, s * ry));
    }
    return pts;
}

// Radial blend of a colour over the picture, strongest at `centre`.
void RadialGlow(Picture& picture, vec2 centre, float radius, vec4 color) {
    picture.Paint([=](Picture& p) {
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                // The half-pixel offset measures from the pixel's centre, which keeps the glow
                // symmetric about `centre`.
                const float d = glm::length(vec2(x + 0.5f, y + 0.5f) - centre) / radius;
                if (d >= 1) continue;
                // The squared falloff reaches zero smoothly at the rim, so no edge shows. Halfway
                // out, k is 0.25, and a colour of alpha 0.55 adds only about 0.14.
                const float k = (1 - d) * (1 - d);
                vec4 under = p.GetPixel(x, y);
                const float a = color.a * k;
                const float outA = a + under.a * (1 - a);
                // The colours are weighted by their alphas and divided by the combined alpha,
                // because pixels hold straight alpha. Where both are clear there is nothing to
                // divide by, and the pixel becomes clear black.
                vec4 out =
                    outA > 0 ? (vec4(vec3(color) * a + vec3(under) * under.a * (1 - a), 0) / outA) : vec4(0);
                out.a = outA;
                p.SetPixel(x, y, out);
            }
    });
}

// Declared early because TitleEmblem and LoadingBackdrop use them before their definitions further
// down. Every unnamed namespace block in one source file is the same namespace, so these match.
PicturePtr PaintTitleEmblem(int w, int h);
PicturePtr PaintLoadingBackdrop(int w, int h);

// A swirl of cloud: overlapping circles along a curve.
void Cloud(Picture& p, vec2 at, float size, vec4 color, bool flip) {
    // `flip` mirrors the sideways offsets only, so a pair of clouds can face each other at the
    // same height.
    const float dir = flip ? -1.0f : 1.0f;
    p.FillCircle(at, size * 0.55f, color);
    p.FillCircle(at + vec2(dir * size * 0.6f, size * 0.15f), size * 0.42f, color);
    p.FillCircle(at + vec2(dir * size * 1.05f, size * 0.3f), size * 0.3f, color);
    p.FillCircle(at + vec2(-dir * size * 0.55f, size * 0.2f), size * 0.35f, color);
    p.FillRing(at + vec2(dir * size * 0.1f, -size * 0.05f), size * 0.3f, size * 0.2f,
               vec4(vec3(color) * 0.7f, color.a));
}
}  // namespace

PicturePtr Glow(int d, vec4 color) {
    auto p = std::make_shared<Picture>(d, d);
    RadialGlow(*p, vec2(d * 0.5f), d * 0.5f, color);
    return p;
}

PicturePtr Sunburst(int d, vec4 color, int rays) {
    auto p = std::make_shared<Picture>(d, d);
    const vec2 c(d * 0.5f);
    for (int i = 0; i < rays; ++i) {
        const float a0 = 2 * kPi * float(i) / float(rays);
        // Each ray fills 40 percent of its slot: with 12 rays the slots are 30 degrees wide and
        // each wedge covers 12. With no rays, only the central glow below is painted.
        const float a1 = a0 + kPi / float(rays) * 0.8f;
        p->FillPolygon({c, c + vec2(std::cos(a0), std::sin(a0)) * (d * 0.5f),
                        c + vec2(std::cos(a1), std::sin(a1)) * (d * 0.5f)},
                       color);
    }
    // Fade the rays out towards the rim.
    p->Paint([=](Picture& q) {
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < d; ++x) {
                vec4 px = q.GetPixel(x, y);
                const float r = glm::length(vec2(x + 0.5f, y + 0.5f) - c) / (d * 0.5f);
                // Multiplying the alpha keeps the rays' colour and makes them half as strong at
                // half the radius.
                px.a *= std::clamp(1.0f - r, 0.0f, 1.0f);
                q.SetPixel(x, y, px);
            }
    });
    // Added after the fade, so that the centre glow is not dimmed with the rays.
    RadialGlow(*p, c, d * 0.3f, vec4(vec3(color), 0.8f));
    return p;
}

PicturePtr TitleEmblem(int w, int h) {
    // The size is part of the name, so that requests for different sizes do not share one picture.
    // At 1000 by 400 the name is "TitleEmblem 1000x400".
    return Picture::Shared("TitleEmblem " + std::to_string(w) + "x" + std::to_string(h),
                           [w, h] { return PaintTitleEmblem(w, h); });
}

PicturePtr LoadingBackdrop(int w, int h) {
    return Picture::Shared("LoadingBackdrop " + std::to_string(w) + "x" + std::to_string(h),
                           [w, h] { return PaintLoadingBackdrop(w, h); });
}

namespace {
PicturePtr PaintTitleEmblem(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    const vec2 c(w * 0.5f, h * 0.5f);
    // A moon disc with a warm halo behind the characters.
    RadialGlow(*p, c, h * 0.62f, {1.0f, 0.72f, 0.35f, 0.55f});
    p->FillCircle(c, h * 0.36f, {0.98f, 0.86f, 0.58f, 0.22f});
    p->FillRing(c, h * 0.40f, h * 0.385f, vec4(vec3(kGold), 0.9f));
    p->FillRing(c, h * 0.45f, h * 0.443f, vec4(vec3(kGold), 0.6f));
    for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * float(i) / 24.0f;
        // The beads sit in the gap between the two rings: at h = 400 they are centred at radius
        // 170 and reach 174.4, while the outer ring begins at 177.2.
        p->FillCircle(c + vec2(std::cos(a), std::sin(a)) * (h * 0.425f), h * 0.011f, kGold);
    }
    // Clouds curling in from both sides, and lacquer-red bands under them.
    const vec4 band{0.62f, 0.10f, 0.08f, 0.95f};
    p->FillRoundedRect({w * 0.08f, h * 0.60f}, {w * 0.92f, h * 0.70f}, h * 0.05f, band);
    p->StrokeRoundedRect({w * 0.08f, h * 0.60f}, {w * 0.92f, h * 0.70f}, h * 0.05f, 3, kGold);
    const vec4 cloud{0.98f, 0.90f, 0.70f, 0.95f};
    Cloud(*p, {w * 0.14f, h * 0.58f}, h * 0.13f, cloud, false);
    // Each right-hand cloud mirrors a left-hand one: the x fractions add up to 1 and the flip is
    // reversed, so both must be moved together.
    Cloud(*p, {w * 0.86f, h * 0.58f}, h * 0.13f, cloud, true);
    Cloud(*p, {w * 0.24f, h * 0.76f}, h * 0.09f, vec4(vec3(cloud), 0.8f), false);
    Cloud(*p, {w * 0.76f, h * 0.76f}, h * 0.09f, vec4(vec3(cloud), 0.8f), true);
    // A small cracked egg crest at the top.
    const vec2 e(w * 0.5f, h * 0.12f);
    p->FillPolygon(EggOutline(e, h * 0.06f, h * 0.08f), kGold);
    // Three strokes sharing their end points make one unbroken zigzag crack. It ends 0.05 h either
    // side of the middle, just within the egg's half-width of 0.06 h.
    p->FillLine(e + vec2(-h * 0.05f, 0), e + vec2(-h * 0.02f, h * 0.02f), 2.5f, kGoldDark);
    p->FillLine(e + vec2(-h * 0.02f, h * 0.02f), e + vec2(h * 0.01f, -h * 0.01f), 2.5f, kGoldDark);
    p->FillLine(e + vec2(h * 0.01f, -h * 0.01f), e + vec2(h * 0.05f, h * 0.01f), 2.5f, kGoldDark);
    return p;
}
}  // namespace

PicturePtr EggPortrait(int index, int w, int h) {
    // Painted from the egg's own 3D model, so the picture always matches the egg on the pedestal,
    // over a soft glow of its colour.
    auto p = std::make_shared<Picture>(w, h, vec4(0));
    const auto& eggs = EggTable::Instance().eggInfos;
    // An unknown index, or an egg without a body plan, gives a fully clear picture and not null,
    // so callers such as AppIcon can read its size and pixels without a check.
    if (index < 0 || index >= int(eggs.size())) return p;
    const std::string& prefab = eggs[index].modelTemplate;
    // Keeps what follows the first slash. With no slash, find gives npos, and adding 1 wraps it to
    // 0, so the whole name is used.
    const BodyPlan* plan = BodyPlans::Find(prefab.substr(prefab.find('/') + 1));
    if (!plan) return p;
    // A plan without a glow colour of its own lends the colour of its marks.
    const vec4 glow = plan->glow.value_or(plan->marks.color);
    // Painted before the model so that the light stays behind the egg. The radius is half the
    // width, so the glow fades out just at the picture's sides.
    RadialGlow(*p, vec2(w * 0.5f, h * 0.54f), w * 0.5f, vec4(vec3(glow), 0.65f));
    PaintModelInto(*p, ModelBuilder::Cached(*plan).model, -25, 10);
    p->MarkChanged();
    return p;
}

PicturePtr FramedPanel(int w, int h, vec4 fill) {
    auto p = std::make_shared<Picture>(w, h);
    const float r = 26;
    p->FillRoundedRect({0, 0}, {float(w), float(h)}, r, fill);
    p->TintGradient({1.15f, 1.1f, 1.2f, 1}, {0.8f, 0.75f, 0.85f, 1});
    // The radius shrinks as the outline moves inward, from 26 at the edge to 24 here and 16 for
    // the thin inner line, so that the corners stay roughly parallel.
    p->StrokeRoundedRect({2, 2}, {w - 2.0f, h - 2.0f}, r - 2, 4, kGold);
    p->StrokeRoundedRect({12, 12}, {w - 12.0f, h - 12.0f}, r - 10, 1.5f, vec4(vec3(kGold), 0.6f));
    // Corner knots.
    for (vec2 k : {vec2(16, 16), vec2(w - 16.0f, 16), vec2(16, h - 16.0f), vec2(w - 16.0f, h - 16.0f)}) {
        p->FillCircle(k, 9, kGold);
        p->FillCircle(k, 4, {0.55f, 0.12f, 0.08f, 1});
    }
    // The knots reach 25 pixels in from the edges (16 + 9), so a border of 40 holds them and the
    // rounded corners whole. Enlarging either means checking this value.
    p->border = vec4(40);
    return p;
}

PicturePtr ButtonPicture(ButtonStyle style, int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    vec4 top, bottom, rim;
    // A style added to the enum needs its own case that sets all three colours, as nothing else
    // gives them a value.
    switch (style) {
        case ButtonStyle::Gold:
            top = {1.0f, 0.88f, 0.45f, 1};
            bottom = {0.85f, 0.50f, 0.10f, 1};
            rim = {1, 0.97f, 0.8f, 1};
            break;
        case ButtonStyle::Red:
            top = {0.92f, 0.28f, 0.18f, 1};
            bottom = {0.55f, 0.06f, 0.05f, 1};
            rim = kGold;
            break;
        case ButtonStyle::Jade:
            top = {0.35f, 0.82f, 0.62f, 1};
            bottom = {0.06f, 0.40f, 0.32f, 1};
            rim = kGold;
            break;
    }
    const float r = h * 0.5f;
    p->FillRoundedRect({0, 4}, {float(w), float(h)}, r, {0, 0, 0, 0.35f});  // drop shadow
    p->Paint([=](Picture& q) {
        Picture face(w, h);
        // The face stops 6 pixels above the bottom, leaving the shadow visible as a lip. Its
        // height is h - 6, so a radius of r - 3 is exactly half of it and keeps the ends fully
        // round.
        face.FillRoundedRect({0, 0}, {float(w), h - 6.0f}, r - 3, vec4(1));
        face.TintGradient(top, bottom);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const vec4 f = face.GetPixel(x, y);
                if (f.a <= 0) continue;
                const vec4 u = q.GetPixel(x, y);
                q.SetPixel(x, y, vec4(vec3(f) * f.a + vec3(u) * (1 - f.a), std::max(f.a, u.a)));
            }
    });
    // The rim follows the face, not the whole picture: it is h - 8 tall, and r - 4 is again half
    // of that.
    p->StrokeRoundedRect({1, 1}, {w - 1.0f, h - 7.0f}, r - 4, 3.5f, rim);
    // A gloss band on the upper half.
    p->FillRoundedRect({r * 0.5f, 7}, {w - r * 0.5f, h * 0.40f}, h * 0.15f, {1, 1, 1, 0.22f});
    // Rounded up so that the border covers the whole round end: h = 75 gives r = 37.5 and a border
    // of 38.
    p->border = vec4(std::ceil(r));
    return p;
}

PicturePtr CellCard(int w, int h, vec4 tint) {
    auto p = std::make_shared<Picture>(w, h);
    p->FillRoundedRect({0, 0}, {float(w), float(h)}, 22, vec4(1));
    p->TintGradient(vec4(vec3(tint) * 1.1f, 0.92f), vec4(vec3(tint) * 0.35f, 0.92f));
    p->StrokeRoundedRect({2, 2}, {w - 2.0f, h - 2.0f}, 20, 3, vec4(vec3(kGold), 0.85f));
    // This dark strip is always 48 pixels tall and ends 16 above the bottom, whatever the card's
    // size.
    p->FillRoundedRect({14, h - 64.0f}, {w - 14.0f, h - 16.0f}, 14, {0, 0, 0, 0.45f});
    return p;
}

PicturePtr HaloFrame(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    for (int i = 0; i < 10; ++i) {
        // Strokes 2 pixels wide step inward by 1.6, so they overlap without gaps. The alpha falls
        // from 0.90 at the edge to 0.18 at the last one, 14.4 pixels in.
        const float inset = float(i) * 1.6f;
        p->StrokeRoundedRect({inset, inset}, {w - inset, h - inset}, 26 - inset * 0.5f, 2.0f,
                             {1.0f, 0.9f, 0.45f, 0.10f + 0.08f * float(10 - i)});
    }
    p->StrokeRoundedRect({8, 8}, {w - 8.0f, h - 8.0f}, 22, 5, {1.0f, 0.97f, 0.75f, 1});
    return p;
}

PicturePtr WinnerFrame(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    p->FillRoundedRect({0, 0}, {float(w), float(h)}, 28, {1.0f, 0.85f, 0.3f, 0.25f});
    p->StrokeRoundedRect({3, 3}, {w - 3.0f, h - 3.0f}, 26, 7, {1.0f, 0.3f, 0.15f, 1});
    p->StrokeRoundedRect({12, 12}, {w - 12.0f, h - 12.0f}, 20, 3, kGold);
    return p;
}

PicturePtr BeadRing(int d, vec4 color) {
    auto p = std::make_shared<Picture>(d, d);
    const vec2 c(d * 0.5f);
    p->FillRing(c, d * 0.5f - 4, d * 0.5f - 9, color);
    // The radii are fixed pixel distances from the rim, so `d` must be more than 44 for this inner
    // ring to have a hole.
    p->FillRing(c, d * 0.5f - 20, d * 0.5f - 22, vec4(vec3(color), color.a * 0.6f));
    for (int i = 0; i < 36; ++i) {
        const float a = 2 * kPi * float(i) / 36.0f;
        // Beads stand 10 degrees apart, and every third is large, 12 in all. The large ones reach
        // from 7 to 21 pixels inside the rim and so touch both rings; the small ones float between
        // them.
        p->FillCircle(c + vec2(std::cos(a), std::sin(a)) * (d * 0.5f - 14), i % 3 == 0 ? 7.0f : 4.0f, color);
    }
    return p;
}

PicturePtr BarBack(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    p->FillRoundedRect({0, 0}, {float(w), float(h)}, h * 0.5f, {0.05f, 0.03f, 0.06f, 0.9f});
    p->StrokeRoundedRect({1, 1}, {w - 1.0f, h - 1.0f}, h * 0.5f - 1, 3, kGold);
    p->border = vec4(std::ceil(h * 0.5f));
    return p;
}

PicturePtr BarFill(int w, int h, vec4 left, vec4 right) {
    auto p = std::make_shared<Picture>(w, h);
    p->FillRoundedRect({0, 0}, {float(w), float(h)}, h * 0.5f, vec4(1));
    // The last argument runs the gradient across the bar, from `left` to `right`, not from top to
    // bottom.
    p->TintGradient(left, right, true);
    p->FillRoundedRect({h * 0.3f, h * 0.12f}, {w - h * 0.3f, h * 0.42f}, h * 0.15f, {1, 1, 1, 0.35f});
    return p;
}

PicturePtr GearIcon(int s, vec4 color) {
    auto p = std::make_shared<Picture>(s, s);
    const vec2 c(s * 0.5f);
    p->FillCircle(c, s * 0.48f, {0.08f, 0.05f, 0.1f, 0.8f});
    p->FillRing(c, s * 0.48f, s * 0.44f, kGold);
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * float(i) / 8.0f;
        const vec2 d(std::cos(a), std::sin(a));
        // The teeth begin within the ring drawn next, which covers their inner ends; they stand
        // out from 0.26 to 0.32 of the size.
        p->FillLine(c + d * (s * 0.18f), c + d * (s * 0.32f), s * 0.11f, color);
    }
    p->FillRing(c, s * 0.26f, s * 0.12f, color);
    return p;
}

PicturePtr Ribbon(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    const vec4 red{0.70f, 0.10f, 0.08f, 1}, dark{0.42f, 0.04f, 0.04f, 1};
    const float notch = h * 0.35f;
    // The tails come first, so the red band covers their inner ends: they reach in to 0.16 of the
    // width, while the band starts at 0.1. The fifth point cuts the swallowtail notch midway down
    // the outer edge.
    p->FillPolygon(
        {{0, h * 0.2f}, {w * 0.16f, h * 0.2f}, {w * 0.16f, float(h)}, {0, float(h)}, {notch, h * 0.6f}},
        dark);
    p->FillPolygon({{float(w), h * 0.2f},
                    {w * 0.84f, h * 0.2f},
                    {w * 0.84f, float(h)},
                    {float(w), float(h)},
                    {w - notch, h * 0.6f}},
                   dark);
    p->FillRoundedRect({w * 0.1f, 0}, {w * 0.9f, h * 0.82f}, 10, red);
    p->StrokeRoundedRect({w * 0.1f + 4, 4}, {w * 0.9f - 4, h * 0.82f - 4}, 8, 3, kGold);
    return p;
}

namespace {
PicturePtr PaintLoadingBackdrop(int w, int h) {
    auto p = std::make_shared<Picture>(w, h, vec4(1));
    p->TintGradient({0.10f, 0.07f, 0.18f, 1}, {0.02f, 0.02f, 0.05f, 1});
    RadialGlow(*p, {w * 0.5f, h * 0.42f}, h * 0.7f, {0.65f, 0.35f, 0.15f, 0.35f});
    // Distant ink mountains along the bottom.
    for (int layer = 0; layer < 2; ++layer) {
        std::vector<vec2> pts{{0, float(h)}};
        // The second ridge is lower, flatter and a little lighter, and is painted over the first.
        // At h = 540 the first runs between y 324 and 421, the second between 394 and 464.
        const float base = h * (0.78f + 0.08f * layer);
        for (int i = 0; i <= 12; ++i) {
            const float x = w * float(i) / 12.0f;
            // Fixed sines in place of random numbers give the same skyline every time. The sum is
            // shifted into 0 to 1, so a peak only ever rises from the base line.
            const float peak = std::sin(i * 1.7f + layer * 2.1f) * 0.5f + 0.5f;
            pts.push_back({x, base - peak * h * (0.18f - 0.05f * layer)});
        }
        // Together with the first point, this corner closes the outline along the bottom edge, so
        // the fill reaches the ground.
        pts.push_back({float(w), float(h)});
        p->FillPolygon(pts, {0.04f + 0.03f * layer, 0.03f + 0.02f * layer, 0.07f + 0.03f * layer, 1});
    }
    return p;
}
}  // namespace

PicturePtr Fade(int w, int h, vec4 top, vec4 bottom) {
    auto p = std::make_shared<Picture>(w, h, vec4(1));
    p->TintGradient(top, bottom);
    return p;
}

}  // namespace startart
