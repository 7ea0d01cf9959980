/*
 * Rasterises glyphs with FreeType and packs them into shelves on canvas texture pages. Glyph()
 * checks its cache, lets Load() put the outline into the face's slot, renders it there, and hands
 * the coverage to Upload(), which finds room through Place(). Advance() stops after loading, so
 * measuring text costs no atlas space for glyphs the font has. One face serves all sizes, and each
 * load overwrites its slot, so results are copied out before the next load.
 */
#include "platform/ui/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr char32_t kBoxKey = 0xFFFFFFFFu;  // the replacement box, shared by every missing code point
constexpr int kPad = 1;                    // empty texels around each glyph so filtering never bleeds

// Packs code point, size and weight into separate bit ranges, which relies on the size having been
// clamped: 256 shifted by one is 512, well below bit 16. Bold 'A' (0x41) at 20 pixels gives
// 0x410000 | 0x28 | 1 = 0x410029.
std::uint64_t KeyOf(char32_t cp, int size, bool bold) {
    return (std::uint64_t(cp) << 16) | (std::uint64_t(size) << 1) | (bold ? 1u : 0u);
}

int ClampSize(int size) { return std::clamp(size, 4, 256); }

bool DrawsNothing(char32_t cp) { return cp < 0x20 || cp == 0x7F || cp == 0x20 || cp == 0x3000 || cp == 0xA0; }

struct Page {
    TextureId texture = 0;
    // Top of the open shelf, height of its tallest padded glyph so far, and the next free column
    // on it.
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
};

}  // namespace

struct GlyphAtlas::Impl {
    Canvas2D* canvas = nullptr;
    std::uint64_t canvasSerial = 0;
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    int currentSize = 0;
    std::vector<Page> pages;
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs;
    std::unordered_map<std::uint64_t, float> advances;

    void SetSize(int size) {
        // Glyphs of one text mostly share a size, so the face is rescaled only on a change. The
        // initial 0 lies outside the clamped range, which makes the first call always set a size.
        if (size != currentSize) {
            FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
            currentSize = size;
        }
    }

    // Finds room for a w x h bitmap (plus padding) on a shelf, adding a page when all are full.
    Page& Place(int w, int h, int& x, int& y) {
        const int pw = w + 2 * kPad, ph = h + 2 * kPad;
        if (pages.empty()) AddPage();
        Page* p = &pages.back();
        // Only the last page is tried; gaps left on earlier shelves or pages are not reused. A 20
        // x 24 bitmap takes a 22 x 26 cell, so 46 of them (1012 texels) fit on a shelf and the
        // 47th opens a new one.
        if (p->cursorX + pw > kPageSize) {
            p->shelfY += p->shelfHeight;
            p->shelfHeight = 0;
            p->cursorX = 0;
        }
        if (p->shelfY + ph > kPageSize) {
            AddPage();
            p = &pages.back();
        }
        x = p->cursorX + kPad;
        y = p->shelfY + kPad;
        p->cursorX += pw;
        p->shelfHeight = std::max(p->shelfHeight, ph);
        return *p;
    }

    void AddPage() {
        // White texels with zero alpha, so bilinear filtering at glyph edges fades to the tint colour.
        std::vector<std::uint8_t> blank(size_t(kPageSize) * kPageSize * 4, 0);
        for (size_t i = 0; i < blank.size(); i += 4) blank[i] = blank[i + 1] = blank[i + 2] = 255;
        Page p;
        p.texture = canvas->CreateTexture(kPageSize, kPageSize, blank.data(), true);
        pages.push_back(p);
    }

    void Upload(GlyphInfo& g, int w, int h, const std::vector<std::uint8_t>& alpha) {
        g.size = glm::vec2(float(w), float(h));
        // An empty bitmap keeps texture 0 and takes no room, but its size, bearing and advance
        // still count.
        if (w == 0 || h == 0) return;
        int x = 0, y = 0;
        Page& page = Place(w, h, x, y);
        std::vector<std::uint8_t> rgba(size_t(w) * h * 4);
        for (size_t i = 0; i < alpha.size(); ++i) {
            rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = 255;
            rgba[4 * i + 3] = alpha[i];
        }
        canvas->UpdateTexture(page.texture, x, y, w, h, rgba.data());
        g.texture = page.texture;
        // The padding lies outside these coordinates: the first glyph of a page sits at texel (1,
        // 1), so its uvMin is 1/1024 on both axes.
        g.uvMin = glm::vec2(float(x), float(y)) / float(kPageSize);
        g.uvMax = glm::vec2(float(x + w), float(y + h)) / float(kPageSize);
    }

    // Draws the hollow rectangle from the size and ascender alone. At size 28 it is 14 pixels wide
    // with a 2 pixel border and 2 pixels of space on each side, so the pen moves 18.
    GlyphInfo MakeBox(int size) {
        GlyphInfo g;
        g.missing = true;
        const FontMetrics m = Metrics(size);
        const int w = std::max(3, int(std::lround(size * 0.5f)));
        const int h = std::max(4, int(std::lround(m.ascender * 0.8f)));
        const int border = std::max(1, size / 14);
        std::vector<std::uint8_t> alpha(size_t(w) * h, 0);
        for (int yy = 0; yy < h; ++yy) {
            for (int xx = 0; xx < w; ++xx) {
                const bool edge = xx < border || yy < border || xx >= w - border || yy >= h - border;
                if (edge) alpha[size_t(yy) * w + xx] = 255;
            }
        }
        const float side = std::round(size * 0.08f);
        g.bearing = glm::vec2(side, float(h));
        g.advance = float(w) + 2 * side;
        Upload(g, w, h, alpha);
        return g;
    }

    FontMetrics Metrics(int size) {
        SetSize(size);
        const FT_Size_Metrics& sm = face->size->metrics;
        FontMetrics m;
        // FreeType gives these in 1/64 pixel, so 1280 means 20 pixels. Its descender is negative
        // below the baseline, hence the sign change.
        m.ascender = float(sm.ascender) / 64.0f;
        m.descender = -float(sm.descender) / 64.0f;
        m.lineHeight = float(sm.height) / 64.0f;
        if (m.lineHeight <= 0) m.lineHeight = m.ascender + m.descender;
        return m;
    }

    // Loads the outline of `cp` at `size` (emboldened when asked) into the face's glyph slot.
    bool Load(char32_t cp, int size, bool bold) {
        // The size must be set before loading, because the outline is scaled as it is loaded.
        // Index 0 is FreeType's answer for a character the font lacks.
        SetSize(size);
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
        if (index == 0) return false;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
        if (bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // A 24th of the em in 1/64 pixel: at size 48 that is 3072 / 24 = 128, or two pixels.
            // The advance grows by the same amount so bold letters do not crowd each other.
            const FT_Pos strength = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
            FT_Outline_Embolden(&face->glyph->outline, strength);
            face->glyph->advance.x += strength;
        }
        return true;
    }
};

GlyphAtlas::GlyphAtlas(Canvas2D& canvas, const FontFile& font) : _impl(std::make_unique<Impl>()) {
    _impl->canvas = &canvas;
    _impl->canvasSerial = canvas.serial();
    if (FT_Init_FreeType(&_impl->lib) != 0) throw std::runtime_error("FreeType could not start");
    if (FT_New_Face(_impl->lib, font.path.c_str(), font.faceIndex, &_impl->face) != 0) {
        // A constructor that throws never reaches the destructor, so the library is released by
        // hand here.
        FT_Done_FreeType(_impl->lib);
        throw std::runtime_error("font " + font.path + " cannot be opened");
    }
}

GlyphAtlas::~GlyphAtlas() {
    // The pages went with their canvas if it is no longer the current one (it may be gone).
    if (_impl->canvasSerial == CanvasSerial())
        for (const Page& p : _impl->pages) _impl->canvas->DestroyTexture(p.texture);
    // The face belongs to the library and has to go first.
    FT_Done_Face(_impl->face);
    FT_Done_FreeType(_impl->lib);
}

const GlyphInfo& GlyphAtlas::Glyph(char32_t cp, int pixelSize, bool bold) {
    const int size = ClampSize(pixelSize);
    Impl& im = *_impl;
    if (auto it = im.glyphs.find(KeyOf(cp, size, bold)); it != im.glyphs.end()) return it->second;
    GlyphInfo g;
    if (DrawsNothing(cp)) {
        g.advance = Advance(cp, size, bold);
    } else if (!im.Load(cp, size, bold)) {
        // One box per size is kept under its own key, above every Unicode value, and shared by
        // both weights. Each missing code point stores a copy of it that points at the same
        // texels, so missing characters do not fill the pages.
        auto box = im.glyphs.find(KeyOf(kBoxKey, size, false));
        if (box == im.glyphs.end())
            box = im.glyphs.emplace(KeyOf(kBoxKey, size, false), im.MakeBox(size)).first;
        g = box->second;
    } else {
        FT_GlyphSlot slot = im.face->glyph;
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
        const FT_Bitmap& bm = slot->bitmap;
        const int w = int(bm.width), h = int(bm.rows);
        std::vector<std::uint8_t> alpha(size_t(w) * h);
        for (int y = 0; y < h; ++y) {
            // Rows are copied one at a time because pitch, the distance between rows in bytes, can
            // be larger than the width.
            const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
            std::copy(row, row + w, alpha.begin() + std::ptrdiff_t(y) * w);
        }
        g.bearing = glm::vec2(float(slot->bitmap_left), float(slot->bitmap_top));
        g.advance = float(slot->advance.x) / 64.0f;
        im.Upload(g, w, h, alpha);
    }
    // An unordered_map does not move its elements when it grows, which keeps references handed out
    // earlier valid.
    return im.glyphs.emplace(KeyOf(cp, size, bold), g).first->second;
}

float GlyphAtlas::Advance(char32_t cp, int pixelSize, bool bold) {
    const int size = ClampSize(pixelSize);
    Impl& im = *_impl;
    const std::uint64_t key = KeyOf(cp, size, bold);
    if (auto it = im.glyphs.find(key); it != im.glyphs.end()) return it->second.advance;
    if (auto it = im.advances.find(key); it != im.advances.end()) return it->second;
    float advance = 0;
    // The ideographic space is always one full size wide, whatever the font says.
    if (cp == 0x3000) {
        advance = float(size);
    } else if (cp < 0x20 || cp == 0x7F) {
        advance = 0;
    } else if (im.Load(cp == 0xA0 ? U' ' : cp, size, bold)) {
        advance = float(im.face->glyph->advance.x) / 64.0f;
    } else {
        // For a printable character that did not load, this takes the advance of the replacement
        // box, so measured and drawn widths agree.
        advance = Glyph(cp, size, bold).advance;
    }
    im.advances[key] = advance;
    return advance;
}

FontMetrics GlyphAtlas::Metrics(int pixelSize) { return _impl->Metrics(ClampSize(pixelSize)); }

bool GlyphAtlas::HasGlyph(char32_t cp) const { return FT_Get_Char_Index(_impl->face, FT_ULong(cp)) != 0; }

int GlyphAtlas::PageCount() const { return int(_impl->pages.size()); }

// A page index out of range throws std::out_of_range.
TextureId GlyphAtlas::PageTexture(int page) const { return _impl->pages.at(size_t(page)).texture; }

Canvas2D& GlyphAtlas::canvas() const { return *_impl->canvas; }

namespace {
std::unique_ptr<GlyphAtlas> g_shared;
FontFile g_sharedFont;
}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    const FontFile& font = Fonts::Resolve();
    Canvas2D& canvas = Canvas();
    // By serial, not address: a new canvas can be made where an old one was, without its pages.
    if (!g_shared || g_shared->_impl->canvasSerial != canvas.serial() || g_sharedFont.path != font.path ||
        g_sharedFont.faceIndex != font.faceIndex) {
        // The old atlas goes before the new one is built, so its pages are freed first, and if the
        // constructor throws, the next call starts again from an empty pointer. References to the
        // previous atlas or its glyphs end here.
        g_shared.reset();
        g_shared = std::make_unique<GlyphAtlas>(canvas, font);
        g_sharedFont = font;
    }
    return *g_shared;
}

void GlyphAtlas::ResetShared() { g_shared.reset(); }

}  // namespace engine
