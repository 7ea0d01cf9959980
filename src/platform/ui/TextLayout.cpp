/*
 * Breaks styled text into lines and places its glyphs in a box. LayoutText parses the tags into
 * one character list, Measure sizes those characters and splits them into index ranges, and a last
 * pass walks the ranges to set baselines and glyph corners. Best fit repeats Measure at several
 * sizes before that pass. The per-character arrays share the character list's indices, so the list
 * must not change between measuring and placing.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/RichText.h"

namespace engine {
namespace {

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Punctuation that must not start a line, and punctuation that must not end one.
constexpr std::u32string_view kNoLineStart = U"，。、；：！？）》」』】〕〉”’…·,.;:!?)]}%";
constexpr std::u32string_view kNoLineEnd = U"（《「『【〔〈“‘([{";

// A newline belongs to neither of the lines it separates, so a blank line has begin == end.
struct Line {
    size_t begin = 0, end = 0;  // characters [begin, end)
};

struct Measured {
    std::vector<Line> lines;
    std::vector<float> advances;
    std::vector<int> sizes;
    float width = 0, height = 0;
};

// A size tag overrides `base`, so best fit does not shrink tagged text: size 20 at a tagSizeScale
// of 1.5 stays 30 pixels whatever size is being tried.
int PixelSize(const StyledChar& c, const TextStyle& style, float base) {
    const float px = c.size > 0 ? c.size * style.tagSizeScale : base;
    return std::max(1, int(std::lround(px)));
}

// Leaving out trailing spaces makes centred and right-aligned lines align by their visible text.
float LineWidth(const Measured& m, const std::vector<StyledChar>& chars, const Line& line) {
    size_t end = line.end;
    while (end > line.begin && IsSpace(chars[end - 1].cp)) --end;  // trailing spaces hang
    float w = 0;
    for (size_t i = line.begin; i < end; ++i) w += m.advances[i];
    return w;
}

struct LineMetrics {
    float ascender = 0, height = 0;
};

// The tallest ascender and the tallest height are taken separately, so mixed sizes share one
// baseline. Spacing scales the height but not the ascender.
LineMetrics MetricsOf(GlyphAtlas& atlas, const Measured& m, const Line& line, int baseSize, float spacing) {
    LineMetrics lm;
    auto take = [&](int size) {
        const FontMetrics fm = atlas.Metrics(size);
        lm.ascender = std::max(lm.ascender, fm.ascender);
        lm.height = std::max(lm.height, fm.lineHeight * spacing);
    };
    // A blank line has no characters to measure and takes its height from the base size.
    if (line.begin == line.end) take(baseSize);
    for (size_t i = line.begin; i < line.end; ++i) take(m.sizes[i]);
    return lm;
}

Measured Measure(GlyphAtlas& atlas, const std::vector<StyledChar>& chars, const TextStyle& style,
                 float fontSize, glm::vec2 box) {
    Measured m;
    const size_t n = chars.size();
    m.advances.resize(n);
    m.sizes.resize(n);
    for (size_t i = 0; i < n; ++i) {
        m.sizes[i] = PixelSize(chars[i], style, fontSize);
        m.advances[i] = chars[i].cp == U'\n' ? 0 : atlas.Advance(chars[i].cp, m.sizes[i], chars[i].bold);
    }
    const bool wrap = style.wrap && box.x > 0;
    // `breakAt` is the index that would start the next line if the current one overflows; npos
    // means no break has been found yet.
    size_t lineStart = 0, breakAt = std::string::npos;
    float x = 0;
    for (size_t i = 0; i < n; ++i) {
        const char32_t cp = chars[i].cp;
        if (cp == U'\n') {
            m.lines.push_back({lineStart, i});
            lineStart = i + 1;
            x = 0;
            breakAt = std::string::npos;
            continue;
        }
        if (i > lineStart && CanBreakBetween(chars[i - 1].cp, cp)) breakAt = i;
        // Requiring i > lineStart leaves at least one character on each wrapped line, so a glyph
        // wider than the box cannot stall the loop. Spaces may run past the edge.
        if (wrap && i > lineStart && !IsSpace(cp) && x + m.advances[i] > box.x + 0.01f) {
            // Without an earlier break the word is cut right here. With advances of 10 and a box
            // of 45, "ab cde" overflows at 'd'; the break after the space gives "ab " and then
            // "cde".
            const size_t next = (breakAt != std::string::npos && breakAt > lineStart) ? breakAt : i;
            m.lines.push_back({lineStart, next});
            lineStart = next;
            x = 0;
            // Characters between the break and i have moved to the new line, so their widths are
            // counted again; in that example x restarts at 10 for the 'c'.
            for (size_t k = lineStart; k < i; ++k) x += m.advances[k];
            breakAt = std::string::npos;
        }
        x += m.advances[i];
        if (IsSpace(cp)) breakAt = i + 1;
    }
    // This is pushed even when empty: empty text counts as one line, and a final newline adds a
    // blank one.
    m.lines.push_back({lineStart, n});
    // Spaces left at the start of a wrapped line belong to the break, not to the line.
    for (size_t l = 1; l < m.lines.size(); ++l) {
        Line& line = m.lines[l];
        // After a written newline, leading spaces are indentation and stay.
        if (line.begin > 0 && chars[line.begin - 1].cp == U'\n') continue;
        while (line.begin < line.end && IsSpace(chars[line.begin].cp)) ++line.begin;
    }
    const int baseSize = std::max(1, int(std::lround(fontSize)));
    for (const Line& line : m.lines) {
        m.width = std::max(m.width, LineWidth(m, chars, line));
        m.height += MetricsOf(atlas, m, line, baseSize, style.lineSpacing).height;
    }
    return m;
}

bool Fits(const Measured& m, glm::vec2 box) {
    if (box.y > 0 && m.height > box.y + 0.01f) return false;
    // With wrapping on, this still catches a single glyph wider than the box.
    if (box.x > 0 && m.width > box.x + 0.01f) return false;
    return true;
}

}  // namespace

bool IsWideCharacter(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// One wide neighbour is enough, so a line may break between a Latin word and a Han character. Two
// narrow characters break at spaces, which Measure handles itself.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (!IsWideCharacter(before) && !IsWideCharacter(after)) return false;
    if (kNoLineStart.find(after) != std::u32string_view::npos) return false;
    if (kNoLineEnd.find(before) != std::u32string_view::npos) return false;
    return true;
}

TextLayoutResult LayoutText(GlyphAtlas& atlas, std::string_view text, const TextStyle& style, glm::vec2 box) {
    const std::vector<StyledChar> chars = ParseRichText(text, style.color, style.richText, style.bold);
    float fontSize = style.fontSize;
    Measured m;
    if (style.bestFit) {
        // The largest whole size that fits; sizes below minSize are not tried (the text then overflows).
        int lo = std::max(1, int(std::floor(style.minSize))),
            hi = std::max(lo, int(std::floor(style.maxSize)));
        m = Measure(atlas, chars, style, float(hi), box);
        if (Fits(m, box)) {
            fontSize = float(hi);
        } else {
            // Here `hi` is known not to fit, while `lo` is either a size that fitted or the
            // untested minimum. With bounds 10 and 40 and 17 the largest that fits, it tries 25,
            // 17, 21, 19 and 18, and ends with lo = 17.
            while (hi - lo > 1) {
                const int mid = (lo + hi) / 2;
                if (Fits(Measure(atlas, chars, style, float(mid), box), box))
                    lo = mid;
                else
                    hi = mid;
            }
            fontSize = float(lo);
            // `m` still holds the lines measured at the largest size, so they are measured again
            // at the chosen one.
            m = Measure(atlas, chars, style, fontSize, box);
        }
    } else {
        m = Measure(atlas, chars, style, fontSize, box);
    }

    TextLayoutResult out;
    out.fontSize = fontSize;
    out.lineCount = int(m.lines.size());
    out.size = glm::vec2(m.width, m.height);
    // This relies on TextAnchor listing three columns per row: MiddleRight is 5, giving column 2
    // and row 1.
    const int column = int(style.alignment) % 3, row = int(style.alignment) / 3;
    const float boxW = box.x > 0 ? box.x : 0, boxH = box.y > 0 ? box.y : 0;
    // Text taller than the box gives a negative start: middle rows overflow both edges, lower rows
    // only the top.
    float y = row == 0 ? 0 : row == 1 ? (boxH - m.height) * 0.5f : boxH - m.height;
    const int baseSize = std::max(1, int(std::lround(fontSize)));
    for (const Line& line : m.lines) {
        const LineMetrics lm = MetricsOf(atlas, m, line, baseSize, style.lineSpacing);
        const float w = LineWidth(m, chars, line);
        float x = column == 0 ? 0 : column == 1 ? (boxW - w) * 0.5f : boxW - w;
        const float baseline = y + lm.ascender;
        for (size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& c = chars[i];
            const GlyphInfo& g = atlas.Glyph(c.cp, m.sizes[i], c.bold);
            // Glyphs with no area, such as spaces, add no quad, but x still advances below.
            if (g.size.x > 0 && g.size.y > 0) {
                PlacedGlyph pg;
                pg.min = glm::vec2(x + g.bearing.x, baseline - g.bearing.y);
                pg.max = pg.min + g.size;
                pg.uvMin = g.uvMin;
                pg.uvMax = g.uvMax;
                pg.texture = g.texture;
                pg.color = c.color;
                pg.cp = c.cp;
                pg.italic = c.italic;
                pg.missing = g.missing;
                out.glyphs.push_back(pg);
            }
            x += m.advances[i];
        }
        y += lm.height;
    }
    return out;
}

}  // namespace engine
