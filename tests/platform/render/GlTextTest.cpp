// Text through the GL backend: the glyph atlas on the renderer's canvas, read back as presented.
#include "GlFixture.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextDraw.h"

namespace {

TEST_F(GlRenderTest, AChineseRichTextLabelShowsItsGlyphsInTheTaggedColour) {
    engine::GlyphAtlas::ResetShared();
    engine::SceneView view = BasicView();
    view.camera.clearToSky = false;
    view.camera.backgroundColor = {0, 0, 0, 1};
    // Four characters of 48 pixels centred on the frame: the tagged pair left of the middle.
    Picture pic = Render(view, [](engine::Canvas2D& c) {
        engine::DrawTextAt(c, {kWidth / 2.0f, kHeight / 2.0f}, "<color=#ffff00>孵化</color>成功", 48,
                           {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter, false);
    });
    engine::GlyphAtlas::ResetShared();
    ASSERT_FALSE(pic.Empty());
    int yellowLeft = 0, whiteLeft = 0, yellowRight = 0, whiteRight = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec3 p = pic.At(x, y);
            const bool yellow = p.r > 0.8f && p.g > 0.8f && p.b < 0.2f;
            const bool white = p.r > 0.8f && p.g > 0.8f && p.b > 0.8f;
            const bool left = x < kWidth / 2;
            yellowLeft += yellow && left;
            whiteLeft += white && left;
            yellowRight += yellow && !left;
            whiteRight += white && !left;
        }
    }
    EXPECT_GT(yellowLeft, 300) << "the tagged glyphs are missing or not yellow";
    EXPECT_GT(whiteRight, 300) << "the untagged glyphs are missing or not in the label's colour";
    EXPECT_EQ(whiteLeft, 0);
    EXPECT_EQ(yellowRight, 0);
}

}  // namespace
