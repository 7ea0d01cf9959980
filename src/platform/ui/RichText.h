#pragma once
// Rich-text markup of labels: <color=#rrggbb>, <color=#rrggbbaa>, <color=name>, <b>, <i> and
// <size=n>, each closed by its </tag>. Tags nest; a closing tag pops the innermost open tag of its kind.
// Anything that is not a well-formed known tag (an unknown name, a bad colour, a stray '<') is kept as
// literal text, so a message with a typo still reads.
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// One character with the style in force where it appears.
struct StyledChar {
    char32_t cp = 0;
    glm::vec4 color{1, 1, 1, 1};
    float size = 0;  // font size from <size=n>; 0 = the label's own size
    bool bold = false;
    bool italic = false;
};

// Parses `text` (UTF-8). With richText false every character is literal. `baseColor`, `baseBold` are the
// label's own style; a colour tag replaces the colour and multiplies its opacity by the label's.
std::vector<StyledChar> ParseRichText(std::string_view text, glm::vec4 baseColor, bool richText = true,
                                      bool baseBold = false);

// "#rgb", "#rrggbb", "#rrggbbaa" or a colour name (red, green, blue, yellow, white, black, orange, grey,
// cyan, magenta, purple, brown, lime, ...); nullopt when it is neither. Case-insensitive.
std::optional<glm::vec4> ParseColor(std::string_view value);

// The text with every well-formed tag removed (what ParseRichText shows), as UTF-8.
std::string StripRichText(std::string_view text);

}  // namespace engine
