/*
 * Turns label markup into a flat list of characters, each carrying its own style. The text is
 * decoded to code points and scanned once: at each '<' the tag reader either returns a whole tag,
 * which changes the open styles and is skipped, or nothing, and the '<' becomes an ordinary
 * character. Colours and sizes are kept as stacks, bold and italic as counters. Stripping runs the
 * same scan and keeps only the characters, so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/ui/Utf8.h"

namespace engine {
namespace {

struct NamedColor {
    const char* name;
    unsigned rgb;
};

// The usual web names, with "green" as the darker web green that label markup traditionally uses.
constexpr NamedColor kNamed[] = {
    {"red", 0xff0000},       {"green", 0x008000},  {"blue", 0x0000ff},   {"yellow", 0xffff00},
    {"white", 0xffffff},     {"black", 0x000000},  {"orange", 0xffa500}, {"grey", 0x808080},
    {"gray", 0x808080},      {"cyan", 0x00ffff},   {"aqua", 0x00ffff},   {"magenta", 0xff00ff},
    {"fuchsia", 0xff00ff},   {"purple", 0x800080}, {"brown", 0xa52a2a},  {"lime", 0x00ff00},
    {"maroon", 0x800000},    {"navy", 0x000080},   {"olive", 0x808000},  {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"pink", 0xffc0cb},   {"gold", 0xffd700},   {"darkblue", 0x0000a0},
    {"lightblue", 0xadd8e6},
};

// Gives 0 to 15, or -1 for a character that is not a hex digit, which callers must test before
// using the value.
int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
    return -1;
}

// Lowercases ASCII only. One character above 127 empties the whole result, which then matches no
// tag name, so the tag stays literal text.
std::string Lower(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c > 127) return {};
        out.push_back(static_cast<char>(std::tolower(static_cast<int>(c))));
    }
    return out;
}

enum class TagKind { Color, Bold, Italic, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    glm::vec4 color{};
    float size = 0;
    // Counted in code points of the decoded text, not in UTF-8 bytes, since the scan advances its
    // index by it.
    size_t length = 0;  // characters the tag spans, '<' to '>'
};

// Reads the tag whose '<' is at index `at`, or returns nullopt to leave that '<' literal. The body
// runs to the next '>', whatever lies between: in "a < b <b>x" the first '<' gets the body " b
// <b", which is no known name, so it stays as text and the scan goes on to find the real <b>.
std::optional<Tag> ReadTag(const std::u32string& s, size_t at) {
    const size_t close = s.find(U'>', at + 1);
    if (close == std::u32string::npos) return std::nullopt;
    std::u32string_view body(s.data() + at + 1, close - at - 1);
    Tag tag{};
    tag.length = close - at + 1;
    if (!body.empty() && body[0] == U'/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    std::u32string_view name = body, value;
    if (const size_t eq = body.find(U'='); eq != std::u32string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        // A closing tag takes no value, so "</color=red>" is kept as text. Below this point a
        // closing tag has an empty value.
        if (tag.closing) return std::nullopt;
    }
    const std::string lname = Lower(name);
    if (lname == "color") {
        tag.kind = TagKind::Color;
        if (!tag.closing) {
            std::u32string_view v = value;
            // Strips one matching pair of quotes, so color="red" and color='red' work like
            // color=red. The size check keeps a lone quote from counting as both ends.
            if (v.size() >= 2 && (v.front() == U'"' || v.front() == U'\'') && v.back() == v.front()) {
                v = v.substr(1, v.size() - 2);
            }
            const std::string text = EncodeUtf8(v);
            auto c = ParseColor(text);
            if (!c) return std::nullopt;
            tag.color = *c;
        }
    } else if (lname == "b" || lname == "i") {
        if (!value.empty()) return std::nullopt;
        tag.kind = lname == "b" ? TagKind::Bold : TagKind::Italic;
    } else if (lname == "size") {
        tag.kind = TagKind::Size;
        if (!tag.closing) {
            const std::string text = EncodeUtf8(value);
            try {
                size_t used = 0;
                tag.size = std::stof(text, &used);
                // stof stops at the first character it cannot use, so "12px" gives 12 with used =
                // 2 out of 4 and is refused. Text with no leading number, or a number out of
                // range, makes it throw, and the catch refuses that as well.
                if (used != text.size() || tag.size <= 0) return std::nullopt;
            } catch (...) {
                return std::nullopt;
            }
        }
    } else {
        return std::nullopt;
    }
    return tag;
}

}  // namespace

std::optional<glm::vec4> ParseColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        // Only these lengths pass, so the digits array of 8 cannot overflow and the pairs below
        // come out even.
        if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        int digits[8];
        for (size_t i = 0; i < hex.size(); ++i) {
            digits[i] = HexDigit(static_cast<unsigned char>(hex[i]));
            if (digits[i] < 0) return std::nullopt;
        }
        // Alpha starts at 1 and changes only in the eight-digit form, whose fourth pair overwrites
        // it.
        glm::vec4 c{1, 1, 1, 1};
        if (hex.size() == 3) {
            // Multiplying by 17 doubles the digit: 8 becomes 136, which is 0x88, and f becomes
            // 255, so #f80 equals #ff8800.
            for (int k = 0; k < 3; ++k) c[k] = float(digits[k] * 17) / 255.0f;
        } else {
            for (size_t k = 0; k < hex.size() / 2; ++k) {
                c[int(k)] = float(digits[2 * k] * 16 + digits[2 * k + 1]) / 255.0f;
            }
        }
        return c;
    }
    std::string lower(value);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const NamedColor& n : kNamed) {
        if (lower == n.name) {
            return glm::vec4(float((n.rgb >> 16) & 255) / 255.0f, float((n.rgb >> 8) & 255) / 255.0f,
                             float(n.rgb & 255) / 255.0f, 1.0f);
        }
    }
    return std::nullopt;
}

// Returns one entry per code point shown; a tag adds none, so indexes into the result do not match
// indexes into `text`.
std::vector<StyledChar> ParseRichText(std::string_view text, glm::vec4 baseColor, bool richText,
                                      bool baseBold) {
    const std::u32string s = DecodeUtf8(text);
    std::vector<StyledChar> out;
    out.reserve(s.size());
    // Both stacks start with the label's own style and are never popped below it, so back() is
    // valid even after surplus closing tags.
    std::vector<glm::vec4> colors{baseColor};
    std::vector<float> sizes{0.0f};
    // Counters rather than flags, so in "<b><b>x</b>y</b>" the y is still bold. A bold label
    // starts at 1, and closing tags cannot go below that, so a stray </b> does not thin it.
    int bold = baseBold ? 1 : 0, italic = 0;
    for (size_t i = 0; i < s.size();) {
        if (richText && s[i] == U'<') {
            if (auto tag = ReadTag(s, i)) {
                // A closing tag with nothing of its kind open is dropped, as label markup usually is.
                switch (tag->kind) {
                    case TagKind::Color:
                        // The tag gives the colour; the label's own opacity still applies, so a
                        // fading label fades its coloured names with it.
                        if (!tag->closing)
                            colors.push_back(glm::vec4(glm::vec3(tag->color), tag->color.a * baseColor.a));
                        else if (colors.size() > 1)
                            colors.pop_back();
                        break;
                    case TagKind::Size:
                        if (!tag->closing)
                            sizes.push_back(tag->size);
                        else if (sizes.size() > 1)
                            sizes.pop_back();
                        break;
                    case TagKind::Bold:
                        if (!tag->closing)
                            ++bold;
                        else if (bold > (baseBold ? 1 : 0))
                            --bold;
                        break;
                    case TagKind::Italic:
                        if (!tag->closing)
                            ++italic;
                        else if (italic > 0)
                            --italic;
                        break;
                }
                // Jumps past the '>' and skips the push below, so no part of the tag is shown.
                i += tag->length;
                continue;
            }
        }
        out.push_back(StyledChar{s[i], colors.back(), sizes.back(), bold > 0, italic > 0});
        ++i;
    }
    return out;
}

// The white base colour is a filler: only the code points are read from the result.
std::string StripRichText(std::string_view text) {
    std::u32string s;
    for (const StyledChar& c : ParseRichText(text, glm::vec4(1))) s.push_back(c.cp);
    return EncodeUtf8(s);
}

}  // namespace engine
