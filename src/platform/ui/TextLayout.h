#pragma once
// Lays a label's text out into positioned glyphs: rich-text styles, line breaks, wrapping (Chinese
// between any two characters, Latin at spaces, an over-long word per character), nine alignments and
// optional best fit.
//
// Units: pixels. The box's origin is its top-left corner and y grows downwards. A box width of 0 or
// less means "no width limit" (no wrapping, alignment around x = 0); a height of 0 or less, likewise.
// Text that does not fit the box vertically overflows it (it is not clipped).
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/ui/GlyphAtlas.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    float fontSize = 24;     // pixels
    float tagSizeScale = 1;  // pixels per unit of a <size=n> tag
    glm::vec4 color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool bold = false;
    bool wrap = true;       // wrap at the box width
    float lineSpacing = 1;  // multiple of the font's line height
    bool bestFit = false;   // shrink from maxSize towards minSize (both in pixels) until it fits
    float minSize = 10, maxSize = 40;
};

struct PlacedGlyph {
    glm::vec2 min{0, 0}, max{0, 0};  // in the box, y down
    glm::vec2 uvMin{0, 0}, uvMax{0, 0};
    TextureId texture = 0;
    glm::vec4 color{1, 1, 1, 1};
    char32_t cp = 0;
    bool italic = false;
    bool missing = false;  // the replacement box
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // drawable glyphs only (no spaces), in reading order
    glm::vec2 size{0, 0};             // extent of the laid-out lines
    int lineCount = 0;
    float fontSize = 0;  // the size used (after best fit)
};

TextLayoutResult LayoutText(GlyphAtlas& atlas, std::string_view text, const TextStyle& style, glm::vec2 box);

// True where a line may break between `before` and `after` (Chinese, Japanese and Korean characters,
// except before closing and after opening punctuation).
bool CanBreakBetween(char32_t before, char32_t after);
bool IsWideCharacter(char32_t cp);

}  // namespace engine
