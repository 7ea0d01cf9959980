/*
 * Follows text from markup to pixels: tags become styled characters, the layout places their
 * glyphs in a box, and the shared atlas draws each glyph into a texture. A recording canvas stands
 * in for the renderer, so tests can read back texels and quads. Font path, atlas and current
 * canvas are global, so tests that change them put them back. Expected positions are built from
 * measured advances rather than fixed pixels, because the font found differs between machines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/ui/Fonts.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RecordingCanvas.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextDraw.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace {

using engine::StyledChar;
using engine::TextAnchor;

constexpr glm::vec4 kWhite(1, 1, 1, 1);
constexpr glm::vec4 kYellow(1, 1, 0, 1);

// The tolerance is one step of an 8-bit channel, so rounding to bytes and back passes.
void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1.0f / 255.0f) << "component " << i;
}

struct RichCase {
    const char* input;
    const char* shown;
};

// An opening tag counts only if its name and value can both be read; otherwise it stays as text. A
// known closing tag goes even when nothing is open, so "<color=#12>x</color>" shows as
// "<color=#12>x".
TEST(RichText, TagsAreRemovedAndMalformedMarkupStaysLiteral) {
    const RichCase cases[] = {
        {"<color=#ffff00>孵化</color>蛋", "孵化蛋"},
        {"<color=yellow>a</color>", "a"},
        {"<color=#ff000080>a</color>", "a"},
        {"<b>粗</b><i>斜</i><size=30>大</size>", "粗斜大"},
        {"<color=#ffff00><color=red>x</color>y</color>z", "xyz"},
        {"a < b > c", "a < b > c"},
        {"<colour=red>x", "<colour=red>x"},
        {"<color=#12>x</color>", "<color=#12>x"},
        {"<color=nosuch>x", "<color=nosuch>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"unclosed <color=red", "unclosed <color=red"},
        {"</color>stray", "stray"},
    };
    for (const RichCase& c : cases) EXPECT_EQ(engine::StripRichText(c.input), c.shown) << c.input;
}

TEST(RichText, ColoursFollowTheTagStack) {
    // Each closing tag returns to the colour outside it: x is red, y falls back to yellow and z to
    // the base colour.
    const auto chars = engine::ParseRichText("<color=#ffff00><color=red>x</color>y</color>z", kWhite);
    ASSERT_EQ(chars.size(), 3u);
    ExpectColor(chars[0].color, {1, 0, 0, 1});
    ExpectColor(chars[1].color, kYellow);
    ExpectColor(chars[2].color, kWhite);

    const auto alpha = engine::ParseRichText("<color=#ff000080>a</color>", kWhite);
    ExpectColor(alpha[0].color, {1, 0, 0, 128.0f / 255.0f});
    // A label faded to half keeps its tagged names at half too.
    const auto faded =
        engine::ParseRichText("<color=yellow>a</color><color=#ff000080>b</color>c", {1, 1, 1, 0.5f});
    ExpectColor(faded[0].color, {1, 1, 0, 0.5f});
    // The tag's own alpha is multiplied by the label's: 128/255 times one half gives 64/255.
    ExpectColor(faded[1].color, {1, 0, 0, 64.0f / 255.0f});
    ExpectColor(faded[2].color, {1, 1, 1, 0.5f});

    const auto styled = engine::ParseRichText("<b>a</b><i>b</i><size=30>c</size>d", kWhite);
    EXPECT_TRUE(styled[0].bold);
    EXPECT_TRUE(styled[1].italic);
    EXPECT_FLOAT_EQ(styled[2].size, 30);
    // A size of 0 means that no size tag applies and the style's font size is used.
    EXPECT_FALSE(styled[3].bold || styled[3].italic || styled[3].size != 0);
}

TEST(RichText, PlainModeKeepsTagsAsText) {
    // All eight characters count: three for the opening tag, one letter and four for the closing
    // tag.
    EXPECT_EQ(engine::ParseRichText("<b>x</b>", kWhite, false).size(), 8u);
}

// Names match in any case, and green is the half-bright 128, not 255. In the three-digit form each
// digit stands for a whole channel, so "#0f0" equals "#00ff00".
TEST(RichText, ColourNamesAndHexForms) {
    const std::pair<const char*, glm::vec4> cases[] = {
        {"red", {1, 0, 0, 1}},
        {"GREEN", {0, 128 / 255.0f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", kYellow},
        {"white", kWhite},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 165 / 255.0f, 0, 1}},
        {"#0f0", {0, 1, 0, 1}},
        {"#00ff00", {0, 1, 0, 1}},
        {"#00ff0000", {0, 1, 0, 0}},
    };
    for (const auto& [name, color] : cases) {
        auto parsed = engine::ParseColor(name);
        ASSERT_TRUE(parsed.has_value()) << name;
        ExpectColor(*parsed, color);
    }
    // Digits outside hex and lengths that fit no form, such as five, give no colour instead of a
    // guess.
    EXPECT_FALSE(engine::ParseColor("#ggg"));
    EXPECT_FALSE(engine::ParseColor("#12345"));
    EXPECT_FALSE(engine::ParseColor(""));
}

// A broken sequence yields one replacement character per byte, so two stray bytes become two, and
// decoding goes on after them.
TEST(Utf8, DecodesChineseAndReplacesBrokenBytes) {
    EXPECT_EQ(engine::DecodeUtf8("孵化a"), U"孵化a");
    EXPECT_EQ(engine::DecodeUtf8("\xE5\xAD"), U"\uFFFD\uFFFD");  // cut short
    EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong '/'
    EXPECT_EQ(engine::EncodeUtf8(engine::DecodeUtf8("孵化 ok")), "孵化 ok");
}

TEST(Fonts, FindsAFontWithChineseGlyphsAndRejectsOneWithout) {
    engine::Fonts::SetFontPath("");
    const engine::FontFile& font = engine::Fonts::Resolve();
    // Needs an installed font with Chinese glyphs; on a machine without one this test cannot pass.
    EXPECT_TRUE(engine::Fonts::HasChineseGlyphs(font.path, font.faceIndex)) << font.path;

    engine::Fonts::SetFontPath("/nonexistent/font.ttf");
    // Caught by hand because the message matters too: it has to name the missing file and the
    // option that sets another.
    try {
        engine::Fonts::Resolve();
        ADD_FAILURE() << "a missing font file was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("--font"), std::string::npos) << e.what();
    }
    // The path is static, so leaving the missing file set would break every later test that
    // resolves a font.
    engine::Fonts::SetFontPath("");
}

// With both canvases at one address, comparing pointers cannot reveal the change. The picture and
// the atlas have to notice it some other way and upload again.
TEST(CanvasLifetime, PicturesAndGlyphsMoveToANewCanvasMadeWhereTheOldOneWas) {
    engine::Fonts::SetFontPath("");
    engine::GlyphAtlas::ResetShared();
    std::optional<test::RecordingCanvas> canvas;  // one storage, so the second canvas has the first's address
    canvas.emplace();
    engine::SetCanvas(&*canvas);
    auto picture = engine::Picture::Circle(8, kWhite);
    // Asking for the texture is what uploads the picture; without this call the old canvas would
    // hold nothing of it to go stale.
    picture->texture();
    engine::GlyphAtlas::Shared().Glyph(U'蛋', 20);
    canvas.reset();  // the renderer closes; its textures go with it
    canvas.emplace();
    engine::SetCanvas(&*canvas);
    // The new canvas starts with only texture 0, so an id left over from the old one is not found
    // in it.
    EXPECT_EQ(canvas->textures.count(picture->texture()), 1u)
        << "the picture kept a texture of the old canvas";
    const engine::GlyphInfo& g = engine::GlyphAtlas::Shared().Glyph(U'蛋', 20);
    EXPECT_EQ(canvas->textures.count(g.texture), 1u) << "the glyph atlas kept the old canvas' pages";
    // Dropping the last reference destroys the picture's texture, which takes the count from 3 to
    // 2.
    picture.reset();
    EXPECT_EQ(canvas->textures.size(), 2u) << "the white texture and the atlas page remain";
    // Resetting the atlas destroys its page on the current canvas, so it has to come before the
    // canvas is unset.
    engine::GlyphAtlas::ResetShared();
    EXPECT_EQ(canvas->textures.size(), 1u);
    engine::SetCanvas(nullptr);
}

// Gives each test an empty atlas on a canvas of its own, so glyphs and quads from one test never
// show up in another.
class TextFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Fonts::SetFontPath("");
        engine::GlyphAtlas::ResetShared();
        engine::SetCanvas(&canvas);
    }
    void TearDown() override {
        // The atlas goes first, while the canvas that holds its pages is still set.
        engine::GlyphAtlas::ResetShared();
        engine::SetCanvas(nullptr);
    }
    engine::GlyphAtlas& atlas() { return engine::GlyphAtlas::Shared(); }

    // Lays text out without drawing it. A box side of 0 sets no limit, so {0, 0} keeps text on one
    // line unless it contains line breaks.
    engine::TextLayoutResult Layout(const char* text, glm::vec2 box,
                                    TextAnchor anchor = TextAnchor::UpperLeft, float size = 24) {
        engine::TextStyle style;
        style.fontSize = size;
        style.alignment = anchor;
        return engine::LayoutText(atlas(), text, style, box);
    }

    test::RecordingCanvas canvas;
};

TEST_F(TextFixture, ChineseGlyphsAreRasterisedIntoTheAtlas) {
    engine::DrawTextAt({100, 100}, "<color=#ffff00>孵化</color>", 32, kWhite, TextAnchor::MiddleCenter,
                       false);
    // One quad per character; the colour tags draw nothing.
    ASSERT_EQ(canvas.quads.size(), 2u);
    for (const engine::Quad2D& q : canvas.quads) {
        EXPECT_NE(q.texture, 0u);
        // The alpha sum has to exceed 5100, the same as twenty fully opaque texels, so a few faint
        // edge texels are not enough.
        EXPECT_GT(canvas.AlphaUnder(q), 255 * 20) << "glyph texels are empty";
        ExpectColor(q.color, kYellow);
        EXPECT_GT(q.corners[2].x - q.corners[0].x, 10);
    }
    // Distinct glyphs occupy distinct atlas cells.
    EXPECT_NE(canvas.quads[0].uvMin, canvas.quads[1].uvMin);
}

TEST_F(TextFixture, GlyphsAreCachedPerSizeAndBoldness) {
    const engine::GlyphInfo& a = atlas().Glyph(U'孵', 24);
    const engine::GlyphInfo& again = atlas().Glyph(U'孵', 24);
    // The same address proves a cache hit. The first reference is also read after more glyphs are
    // added, so entries must not move as the atlas grows.
    EXPECT_EQ(&a, &again);
    const engine::GlyphInfo& big = atlas().Glyph(U'孵', 48);
    // Doubling the size should about double the height; 1.5 leaves room for rounding to whole
    // pixels.
    EXPECT_GT(big.size.y, a.size.y * 1.5f);
    const engine::GlyphInfo& bold = atlas().Glyph(U'孵', 24, true);
    EXPECT_NE(bold.uvMin, a.uvMin);
    EXPECT_GE(bold.advance, a.advance);
}

TEST_F(TextFixture, MissingGlyphDrawsTheReplacementBox) {
    const char32_t missing = 0x10FFFD;  // private use: no font draws it
    // The test means nothing if the font does have this character, so it stops here in that case.
    ASSERT_FALSE(atlas().HasGlyph(missing));
    const engine::GlyphInfo& g = atlas().Glyph(missing, 24);
    EXPECT_TRUE(g.missing);
    EXPECT_GT(g.size.x, 0);
    EXPECT_GT(g.advance, 0);
    auto layout = Layout("a\U0010FFFDb", {0, 0});
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_TRUE(layout.glyphs[1].missing);
    // Only the fields that AlphaUnder reads are filled in: the texture and its uv rectangle.
    engine::Quad2D q;
    q.texture = layout.glyphs[1].texture;
    q.uvMin = layout.glyphs[1].uvMin;
    q.uvMax = layout.glyphs[1].uvMax;
    EXPECT_GT(canvas.AlphaUnder(q), 0);
    // Spaces advance without drawing.
    EXPECT_EQ(Layout("a b", {0, 0}).glyphs.size(), 2u);
}

// Gives each glyph its line number by its bottom edge. A glyph more than 10 below the first one of
// the current line starts the next, so bottoms of 20, 22 and 46 give 0, 0 and 1. Glyphs must come
// in reading order. Spaces have no glyph and so no entry.
std::vector<int> LineOf(const engine::TextLayoutResult& r) {
    std::vector<int> lines;
    float lastY = -1e9f;
    int line = -1;
    for (const auto& g : r.glyphs) {
        const float y = g.max.y;  // baselines differ per line by a whole line height
        if (line < 0 || y > lastY + 10) {
            ++line;
            lastY = y;
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(TextFixture, ChineseWrapsPerCharacter) {
    const float adv = atlas().Advance(U'孵', 24);
    // Room for four and a half characters holds four, so ten of them split into 4, 4 and 2.
    auto r = Layout("孵化孵化孵化孵化孵化", {adv * 4.5f, 0});
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_EQ(LineOf(r), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2}));
    // Closing punctuation is kept on the line before it.
    auto p = Layout("孵化孵化，孵化", {adv * 4.5f, 0});
    // The comma would be fifth and does not fit, but it may not begin a line. The character before
    // it moves down with it, which leaves three above and four below.
    EXPECT_EQ(LineOf(p), (std::vector<int>{0, 0, 0, 1, 1, 1, 1}));
}

TEST_F(TextFixture, LatinWrapsAtSpacesAndSplitsOnlyOverlongWords) {
    float helloWorld = 0;
    for (char c : std::string("hello world")) helloWorld += atlas().Advance(char32_t(c), 24);
    // The two extra pixels absorb rounding, so "hello world" just fits and "foo" does not.
    auto r = Layout("hello world foo", {helloWorld + 2, 0});
    EXPECT_EQ(r.lineCount, 2);
    const auto lines = LineOf(r);
    // Ten zeros, not eleven, since the space between the words has no glyph. Index 10 is therefore
    // the "f" of "foo".
    EXPECT_EQ(lines, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
    // The second line starts at the left edge, not after the breaking space.
    EXPECT_LT(r.glyphs[10].min.x, 3);

    float abc = 0;
    for (char c : std::string("abc")) abc += atlas().Advance(char32_t(c), 24);
    // A word with no space in it is cut where the width runs out, three letters at a time.
    auto split = Layout("abcabcabc", {abc + 1, 0});
    EXPECT_EQ(split.lineCount, 3);

    auto breaks = Layout("a\nb\n\nc", {0, 0});
    // The two line breaks in a row leave an empty line between them, and it counts.
    EXPECT_EQ(breaks.lineCount, 4);
}

TEST_F(TextFixture, NineAnchorsPlaceTheTextInTheBox) {
    const glm::vec2 box(400, 200);
    auto ref = Layout("AB", box);
    const float w = ref.size.x, h = ref.size.y;
    const float left0 = ref.glyphs[0].min.x, top0 = ref.glyphs[0].min.y;
    for (int a = 0; a < 9; ++a) {
        auto r = Layout("AB", box, TextAnchor(a));
        const float dx = r.glyphs[0].min.x - left0, dy = r.glyphs[0].min.y - top0;
        // Anchors are numbered row by row: the remainder picks the column, the quotient the row.
        // Anchor 5 is column 2 and row 1, so the text moves by all of the spare width and half of
        // the spare height.
        const float wantX = (a % 3) * (box.x - w) * 0.5f, wantY = (a / 3) * (box.y - h) * 0.5f;
        // The tolerance of just over half a pixel allows for glyphs placed on whole pixels.
        EXPECT_NEAR(dx, wantX, 0.51f) << "anchor " << a;
        EXPECT_NEAR(dy, wantY, 0.51f) << "anchor " << a;
    }
}

TEST_F(TextFixture, BestFitShrinksUntilTheTextFits) {
    engine::TextStyle style;
    style.bestFit = true;
    style.minSize = 8;
    style.maxSize = 60;
    const glm::vec2 box(200, 60);
    auto r = engine::LayoutText(atlas(), "孵化孵化孵化孵化孵化孵化孵化孵化", style, box);
    EXPECT_LT(r.fontSize, 60);
    EXPECT_GE(r.fontSize, 8);
    EXPECT_LE(r.size.y, box.y);
    EXPECT_LE(r.size.x, box.x);
    auto shortText = engine::LayoutText(atlas(), "孵", style, box);
    // One character in the same box gets a larger size, so the result depends on the text and is
    // not simply the minimum.
    EXPECT_GT(shortText.fontSize, r.fontSize);
}

TEST_F(TextFixture, SizeTagsScaleGlyphs) {
    auto r = Layout("a<size=48>a</size>", {0, 0});
    ASSERT_EQ(r.glyphs.size(), 2u);
    // The tag asks for 48 against the default 24; half as tall again is enough to show it took
    // effect.
    EXPECT_GT(r.glyphs[1].max.y - r.glyphs[1].min.y, (r.glyphs[0].max.y - r.glyphs[0].min.y) * 1.5f);
    // Both sit on one baseline.
    EXPECT_NEAR(r.glyphs[0].max.y, r.glyphs[1].max.y, 2.0f);
}

}  // namespace
