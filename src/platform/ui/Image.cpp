#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A rectangle of local space (y up) with the texture rectangle uvTopLeft..uvBottomRight on it.
void EmitRect(Canvas2D& canvas, const Affine2D& a, glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft,
              glm::vec2 uvBottomRight, TextureId tex, glm::vec4 c) {
    if (max.x <= min.x || max.y <= min.y) return;
    Quad2D q;
    q.corners[0] = a.Apply({min.x, max.y});
    q.corners[1] = a.Apply({max.x, max.y});
    q.corners[2] = a.Apply({max.x, min.y});
    q.corners[3] = a.Apply({min.x, min.y});
    q.uvMin = uvTopLeft;
    q.uvMax = uvBottomRight;
    q.texture = tex;
    q.color = c;
    canvas.Draw(q);
}

// Unit-square point (y up) of the rectangle to local space and to texture coordinates (row 0 on top).
struct UnitMap {
    UIRect r;
    glm::vec2 Local(glm::vec2 u) const { return r.min + u * r.size; }
    static glm::vec2 Uv(glm::vec2 u) { return {u.x, 1 - u.y}; }
};

// A right triangle with legs along the axes: `right` is the right-angle corner, `alongX` shares its y
// and `alongY` its x. The canvas splits a quad along corners 0-2, so corners (alongX, right, alongY,
// alongY) draw exactly this triangle with exact texture coordinates.
void EmitRightTriangle(Canvas2D& canvas, const Affine2D& a, const UnitMap& m, glm::vec2 right,
                       glm::vec2 alongX, glm::vec2 alongY, TextureId tex, glm::vec4 c) {
    Quad2D q;
    q.corners[0] = a.Apply(m.Local(alongX));
    q.corners[1] = a.Apply(m.Local(right));
    q.corners[2] = a.Apply(m.Local(alongY));
    q.corners[3] = q.corners[2];
    q.uvMin = glm::vec2(UnitMap::Uv(alongX).x, UnitMap::Uv(right).y);
    q.uvMax = glm::vec2(UnitMap::Uv(right).x, UnitMap::Uv(alongY).y);
    q.texture = tex;
    q.color = c;
    canvas.Draw(q);
}

glm::vec2 EdgePoint(float degrees) {
    const float rad = glm::radians(degrees);
    const glm::vec2 d(std::cos(rad), std::sin(rad));
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::fabs(d.x), std::fabs(d.y)));
}

// The right-angle corner of the octant triangle (centre, mid, other): the midpoint of the edge.
void EmitOctantPiece(Canvas2D& canvas, const Affine2D& a, const UnitMap& m, glm::vec2 mid, glm::vec2 other,
                     TextureId tex, glm::vec4 c) {
    const glm::vec2 centre(0.5f);
    const bool onHorizontalEdge = std::fabs(mid.y - 0.5f) > 0.25f;
    if (onHorizontalEdge)
        EmitRightTriangle(canvas, a, m, mid, other, centre, tex, c);
    else
        EmitRightTriangle(canvas, a, m, mid, centre, other, tex, c);
}

}  // namespace

void Image::SetNativeSize() {
    if (sprite) rectTransform().SetSize(sprite->size());
}

void Image::Draw(const UIDrawContext& ctx) {
    const glm::vec4 c = DrawColor(ctx);
    if (c.a <= 0) return;
    const TextureId tex = sprite ? sprite->texture() : 0;
    const Affine2D toCanvas = LocalToCanvas(ctx);
    UIRect r = rectTransform().rect();
    if (type == ImageType::Filled) return DrawFilled(ctx, toCanvas, r, tex, c);
    if (type == ImageType::Sliced && sprite && sprite->border != glm::vec4(0)) {
        return DrawSliced(ctx, toCanvas, r, tex, c);
    }
    if (preserveAspect && sprite && r.size.x > 0 && r.size.y > 0) {
        const float aspect = sprite->size().x / sprite->size().y;
        glm::vec2 fit = r.size;
        if (fit.x / fit.y > aspect)
            fit.x = fit.y * aspect;
        else
            fit.y = fit.x / aspect;
        r.min += (r.size - fit) * 0.5f;
        r.size = fit;
    }
    EmitRect(*ctx.canvas, toCanvas, r.min, r.max(), {0, 0}, {1, 1}, tex, c);
}

void Image::DrawSliced(const UIDrawContext& ctx, const Affine2D& a, UIRect r, TextureId tex, glm::vec4 c) {
    glm::vec4 b = sprite->border;  // left, bottom, right, top
    const glm::vec2 ps = sprite->size();
    // Borders wider than the rectangle shrink in proportion.
    const float sx = b.x + b.z > r.size.x ? r.size.x / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > r.size.y ? r.size.y / (b.y + b.w) : 1.0f;
    const float xs[4] = {r.min.x, r.min.x + b.x * sx, r.max().x - b.z * sx, r.max().x};
    const float us[4] = {0, b.x / ps.x, 1 - b.z / ps.x, 1};
    const float ys[4] = {r.min.y, r.min.y + b.y * sy, r.max().y - b.w * sy, r.max().y};
    const float vs[4] = {1, 1 - b.y / ps.y, b.w / ps.y, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            EmitRect(*ctx.canvas, a, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]},
                     {us[i + 1], vs[j]}, tex, c);
}

void Image::DrawFilled(const UIDrawContext& ctx, const Affine2D& a, UIRect r, TextureId tex, glm::vec4 c) {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    Canvas2D& canvas = *ctx.canvas;
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.size.x * f;
        if (fillOrigin == 1)
            EmitRect(canvas, a, {r.max().x - w, r.min.y}, r.max(), {1 - f, 0}, {1, 1}, tex, c);
        else
            EmitRect(canvas, a, r.min, {r.min.x + w, r.max().y}, {0, 0}, {f, 1}, tex, c);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const float h = r.size.y * f;
        if (fillOrigin == 1)
            EmitRect(canvas, a, {r.min.x, r.max().y - h}, r.max(), {0, 0}, {1, f}, tex, c);
        else
            EmitRect(canvas, a, r.min, {r.max().x, r.min.y + h}, {0, 1 - f}, {1, 1}, tex, c);
        return;
    }
    // Radial: eight octants of 45 degrees from the origin's edge midpoint, alternately starting at a
    // midpoint and at a corner.
    const UnitMap m{r};
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * f;
    for (int k = 0; k < 8; ++k) {
        const float from = 45.0f * float(k);
        if (from >= sweep) break;
        const float to = std::min(sweep, from + 45.0f);
        const glm::vec2 p0 = EdgePoint(start + dir * from), p1 = EdgePoint(start + dir * to);
        if (k % 2 == 0) {
            EmitOctantPiece(canvas, a, m, p0, p1, tex, c);  // from the midpoint p0 towards the corner
        } else if (to - from >= 45.0f) {
            EmitOctantPiece(canvas, a, m, p1, p0, tex, c);  // a whole octant, midpoint at its end
        } else {
            // A part from a corner: not a right triangle, so its texture mapping is approximate.
            Quad2D q;
            q.corners[0] = a.Apply(m.Local(glm::vec2(0.5f)));
            q.corners[1] = a.Apply(m.Local(p0));
            q.corners[2] = a.Apply(m.Local(p1));
            q.corners[3] = q.corners[2];
            q.uvMin = UnitMap::Uv(glm::vec2(0.5f));
            q.uvMax = UnitMap::Uv(p1);
            q.texture = tex;
            q.color = c;
            canvas.Draw(q);
        }
    }
}

}  // namespace engine
