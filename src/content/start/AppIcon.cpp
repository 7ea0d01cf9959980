/*
 * Paints the icon in layers, back to front: a red tile shaded by a gradient, a faint gold disc, a
 * gold frame, and last the portrait of egg 0 blended in pixel by pixel. The measures are fractions
 * of `size`, so the layout scales with it.
 */
#include "content/start/AppIcon.h"

#include <algorithm>

#include "content/start/StartArt.h"

using glm::vec2;
using glm::vec4;

engine::PicturePtr AppIcon(int size) {
    const float s = float(size);
    auto icon = std::make_shared<engine::Picture>(size, size, vec4(0));
    const float corner = s * 0.2f;
    icon->FillRoundedRect({0, 0}, {s, s}, corner, {0.45f, 0.08f, 0.07f, 1});
    icon->TintGradient({1.25f, 1.15f, 1.05f, 1}, {0.62f, 0.5f, 0.6f, 1});
    icon->FillCircle({s * 0.5f, s * 0.56f}, s * 0.36f, {1.0f, 0.82f, 0.35f, 0.22f});
    const vec4 gold{1.0f, 0.82f, 0.35f, 1};
    icon->StrokeRoundedRect({s * 0.03f, s * 0.03f}, {s * 0.97f, s * 0.97f}, corner * 0.85f, s * 0.03f, gold);
    // At size 256 the egg's box is 199 by 235 with its corner at (28, 15).
    const int w = int(s * 0.78f), h = int(s * 0.92f);
    engine::PicturePtr egg = startart::EggPortrait(0, w, h);
    const int ox = (size - w) / 2, oy = int(s * 0.06f);
    icon->Paint([egg, ox, oy](engine::Picture& p) {
        for (int y = 0; y < egg->height(); ++y)
            for (int x = 0; x < egg->width(); ++x) {
                const vec4 c = egg->GetPixel(x, y);
                if (c.a <= 0) continue;
                const int px = ox + x, py = oy + y;
                if (px < 0 || py < 0 || px >= p.width() || py >= p.height()) continue;
                const vec4 under = p.GetPixel(px, py);
                const float a = c.a + under.a * (1 - c.a);
                // Straight-alpha blend: dividing by the result's alpha keeps half-clear edges from
                // darkening.
                const vec4 rgb = a > 0 ? (c * c.a + under * under.a * (1 - c.a)) / a : vec4(0);
                p.SetPixel(px, py, {rgb.r, rgb.g, rgb.b, a});
            }
    });
    return icon;
}
