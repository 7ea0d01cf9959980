#include "platform/ui/TextDraw.h"

#include <cmath>

namespace engine {

void DrawTextLayout(Canvas2D& canvas, const TextLayoutResult& layout, const Affine2D& toScreen,
                    glm::vec4 tint) {
    for (const PlacedGlyph& g : layout.glyphs) {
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
        under.origin += glm::vec2(std::max(1.0f, pixelSize / 24.0f));
        DrawTextLayout(Canvas(), layout, under, glm::vec4(0, 0, 0, 0.75f));
    }
    DrawTextLayout(Canvas(), layout, at);
}

}  // namespace engine
