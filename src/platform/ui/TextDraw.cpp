/*
 * Turns positioned glyphs into textured quads on a Canvas2D. Text at a point and stacked toasts
 * are both laid out with the shared atlas and no box, so alignment works around (0, 0), and
 * DrawTextLayout then gets a transform whose origin is the target point. What lies behind is drawn
 * first: the shadow before its text, the plate before its message.
 */
#include "platform/ui/TextDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Picture.h"

namespace engine {

void DrawTextLayout(Canvas2D& canvas, const TextLayoutResult& layout, const Affine2D& toScreen,
                    glm::vec4 tint) {
    for (const PlacedGlyph& g : layout.glyphs) {
        // Italics are a slant of the quad: the top edge moves right by a fifth of the glyph's
        // height and the bottom edge stays, so a glyph 20 pixels high leans by 4.
        const float skew = g.italic ? (g.max.y - g.min.y) * 0.2f : 0.0f;
        Quad2D q;
        q.corners[0] = toScreen.Apply({g.min.x + skew, g.min.y});
        q.corners[1] = toScreen.Apply({g.max.x + skew, g.min.y});
        q.corners[2] = toScreen.Apply({g.max.x, g.max.y});
        q.corners[3] = toScreen.Apply({g.min.x, g.max.y});
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        q.texture = g.texture;
        q.color = g.color * tint;
        canvas.Draw(q);
    }
}

void DrawTextAt(glm::vec2 screenPos, std::string_view text, float pixelSize, glm::vec4 color,
                TextAnchor anchor, bool shadow) {
    DrawTextAt(Canvas(), screenPos, text, pixelSize, color, anchor, shadow);
}

void DrawTextAt(Canvas2D& canvas, glm::vec2 screenPos, std::string_view text, float pixelSize,
                glm::vec4 color, TextAnchor anchor, bool shadow) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    TextStyle style;
    style.fontSize = pixelSize;
    style.color = color;
    style.alignment = anchor;
    style.wrap = false;
    TextLayoutResult layout = LayoutText(atlas, text, style, glm::vec2(0));
    // With no box the alignment already places the text around the origin, as the anchor asks.
    Affine2D at;
    at.origin = glm::round(screenPos);
    if (shadow) {
        Affine2D under = at;
        // The offset grows with the text, equally right and down: 1 pixel up to size 24, 2 pixels
        // at 48.
        under.origin += glm::vec2(std::max(1.0f, pixelSize / 24.0f));
        // The black tint also blackens glyphs coloured by tags. Glyphs already carry color.a, so
        // untagged text at 0.5 gets a shadow of 0.75 * 0.5 * 0.5, about 0.19.
        DrawTextLayout(canvas, layout, under, glm::vec4(0, 0, 0, 0.75f * color.a));
    }
    DrawTextLayout(canvas, layout, at);
}

void DrawToasts(const std::vector<ToastLine>& toasts) {
    if (toasts.empty()) return;
    Canvas2D& canvas = Canvas();
    const glm::vec2 screen(canvas.Size());
    const float px = std::max(14.0f, screen.y * 0.03f);
    static PicturePtr plate = Picture::RoundedPanel(64, 64, 20, glm::vec4(0.05f, 0.05f, 0.08f, 1));
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    TextStyle style;
    style.fontSize = px;
    style.wrap = false;
    style.alignment = TextAnchor::MiddleCenter;
    float bottom = screen.y * 0.82f;
    // The last toast is the newest, so going backwards puts it lowest and each older one above it;
    // `bottom` is the lower edge of the next plate.
    for (auto it = toasts.rbegin(); it != toasts.rend(); ++it) {
        style.color = glm::vec4(1, 1, 1, it->alpha);
        TextLayoutResult layout = LayoutText(atlas, it->text, style, glm::vec2(0));
        const glm::vec2 pad(px * 1.2f, px * 0.5f);
        const glm::vec2 half = layout.size * 0.5f + pad;
        const glm::vec2 centre(screen.x * 0.5f, bottom - half.y);
        Quad2D q;
        q.corners[0] = centre - half;
        q.corners[1] = {centre.x + half.x, centre.y - half.y};
        q.corners[2] = centre + half;
        q.corners[3] = {centre.x - half.x, centre.y + half.y};
        q.texture = plate->texture();
        q.color = glm::vec4(1, 1, 1, 0.8f * it->alpha);
        canvas.Draw(q);
        Affine2D at;
        at.origin = glm::round(centre);
        DrawTextLayout(canvas, layout, at);
        bottom = centre.y - half.y - px * 0.4f;
    }
}

}  // namespace engine
