#pragma once
// Glyphs of the game font rasterised on demand into atlas textures of a Canvas2D.
//
// Contract
// - A glyph is keyed by code point, pixel size (clamped to 4..256) and bold; it is rasterised and
//   uploaded the first time it is asked for and kept for the atlas' lifetime. Pages of kPageSize
//   pixels are added when one fills up.
// - Atlas pixels are white with the glyph's coverage in alpha, so a quad's tint is the text colour.
// - A code point the font lacks gets the replacement box (a hollow rectangle, `missing` set); only
//   whitespace and control characters draw nothing.
// - References returned by Glyph() stay valid until the atlas is destroyed.
// - Shared() is the atlas of engine::Canvas() with the font of Fonts::Resolve(); it is rebuilt when
//   either changes (a canvas by its serial). An atlas frees its pages only on the canvas that is
//   current, so one outliving its canvas is safe to destroy; ResetShared() frees the pages early.
//   Main thread only.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/Canvas2D.h"
#include "platform/ui/Fonts.h"

namespace engine {

struct GlyphInfo {
    glm::vec2 size{0, 0};     // bitmap size in pixels
    glm::vec2 bearing{0, 0};  // left and top of the bitmap from the pen position on the baseline (y up)
    float advance = 0;        // pen advance in pixels
    TextureId texture = 0;    // atlas page; 0 with a zero size when there is nothing to draw
    glm::vec2 uvMin{0, 0}, uvMax{0, 0};
    bool missing = false;  // drawn as the replacement box
};

struct FontMetrics {
    float ascender = 0;    // baseline to the top of the line, pixels
    float descender = 0;   // baseline to the bottom of the line, pixels (positive)
    float lineHeight = 0;  // baseline to baseline
};

class GlyphAtlas {
  public:
    static constexpr int kPageSize = 1024;

    // Throws std::runtime_error when the font cannot be opened.
    GlyphAtlas(Canvas2D& canvas, const FontFile& font);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const GlyphInfo& Glyph(char32_t cp, int pixelSize, bool bold = false);
    // Advance only, without rasterising (for measuring).
    float Advance(char32_t cp, int pixelSize, bool bold = false);
    FontMetrics Metrics(int pixelSize);
    bool HasGlyph(char32_t cp) const;

    int PageCount() const;
    TextureId PageTexture(int page) const;
    Canvas2D& canvas() const;

    static GlyphAtlas& Shared();
    // Drops the shared atlas (its textures are destroyed); the next Shared() builds a fresh one.
    static void ResetShared();

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
