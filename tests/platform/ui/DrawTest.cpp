/*
 * Draws widgets into the fixture's recording canvas and checks the quads and textures that arrive
 * there. Most tests set up a widget, call UISystem::DrawAll and measure canvas.quads; since
 * drawing appends to that list, it has to be cleared before another pass is measured. The picture
 * tests compare pixels instead: a Picture records its drawing and paints it when first used, in a
 * batch or in the background, and each way must give the same bytes. The text tests count and
 * place glyph quads, then check how translated text is fitted to its box.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/WorldTextDrawer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextDraw.h"
#include "platform/ui/TextTranslation.h"
#include "platform/ui/UiFixture.h"

namespace {

// Area covered by the drawn quads (each split along corners 0-2, as the canvas draws them).
float Area(const std::vector<engine::Quad2D>& quads) {
    // Half the absolute cross product of two edges, so the winding of a quad does not matter and
    // an empty one adds nothing.
    auto tri = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    float area = 0;
    for (const auto& q : quads)
        area += tri(q.corners[0], q.corners[1], q.corners[2]) + tri(q.corners[0], q.corners[2], q.corners[3]);
    return area;
}

// Averages the corners without weighting by area, which is enough to tell which side the drawing
// lies on. An empty list would divide by zero, so it is for passes that drew something.
glm::vec2 Centroid(const std::vector<engine::Quad2D>& quads) {
    glm::vec2 sum(0);
    for (const auto& q : quads)
        for (const auto& c : q.corners) sum += c;
    return sum / float(quads.size() * 4);
}

class Draw : public test::UiFixture {};

TEST_F(Draw, FillsCoverTheirShareOfTheRectangle) {
    // At the reference resolution the centred box spans x 860 to 1060 and y 490 to 590 on the
    // canvas.
    auto* img = Widget<engine::Image>("Fill", root, {0, 0}, {200, 100});
    img->type = engine::ImageType::Filled;
    const struct {
        engine::FillMethod method;
        float amount;
    } cases[] = {
        {engine::FillMethod::Horizontal, 0.3f},  {engine::FillMethod::Vertical, 0.7f},
        {engine::FillMethod::Radial360, 0.125f}, {engine::FillMethod::Radial360, 0.25f},
        {engine::FillMethod::Radial360, 0.625f}, {engine::FillMethod::Radial360, 1.0f},
        {engine::FillMethod::Radial360, 0.0f},
    };
    for (const auto& c : cases) {
        canvas.quads.clear();
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        engine::UISystem::DrawAll();
        // The covered area is the fill amount times 20000: 0.125 gives 2500, and 0 must leave
        // nothing.
        EXPECT_NEAR(Area(canvas.quads), 200 * 100 * c.amount, 1.0f) << int(c.method) << " " << c.amount;
    }
    // A quarter from the bottom, clockwise, is the lower-left quarter (canvas y grows downwards).
    canvas.quads.clear();
    // The fill method is still Radial360, left by the last case above.
    img->fillAmount = 0.25f;
    engine::UISystem::DrawAll();
    const glm::vec2 centre(960, 540);
    EXPECT_LT(Centroid(canvas.quads).x, centre.x);
    EXPECT_GT(Centroid(canvas.quads).y, centre.y);
    // Horizontal from the right keeps the right part.
    canvas.quads.clear();
    img->fillMethod = engine::FillMethod::Horizontal;
    img->fillOrigin = 1;
    img->fillAmount = 0.5f;
    engine::UISystem::DrawAll();
    // The kept half starts at the box's centre, 960. Its texture coordinates start at 0.5 too, so
    // the picture is cropped rather than squeezed into the smaller quad.
    ASSERT_EQ(canvas.quads.size(), 1u);
    EXPECT_NEAR(canvas.quads[0].corners[0].x, 960, 0.01f);
    EXPECT_NEAR(canvas.quads[0].uvMin.x, 0.5f, 1e-5f);
}

TEST_F(Draw, GroupsFadeAndSlicedPicturesKeepTheirBorders) {
    auto* panel = Widget<engine::Image>("Panel", root, {0, 0}, {600, 300});
    panel->sprite = engine::Picture::RoundedPanel(64, 64, 16, {0.2f, 0.3f, 0.4f, 1});
    panel->type = engine::ImageType::Sliced;
    panel->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::UISystem::DrawAll();
    // A sliced picture is drawn as a 3 by 3 grid: corners, edges and middle.
    ASSERT_EQ(canvas.quads.size(), 9u);
    // The group sits on the panel's own object and still fades it.
    EXPECT_FLOAT_EQ(canvas.quads[0].color.a, 0.5f);
    // The top-left patch keeps the picture's border size; the texture holds the rounded panel.
    const auto& corner = canvas.quads[6];
    // The panel is 600 wide and the picture 64, yet the corner patch stays 16 wide. Stretched with
    // the rest it would be 150.
    EXPECT_NEAR(corner.corners[1].x - corner.corners[0].x, 16, 0.01f);
    // The index picks the alpha byte of the pixel at column 32, row 32: four bytes a pixel, 64
    // pixels a row, alpha last.
    EXPECT_GT(canvas.textures.at(corner.texture).rgba[(32 * 64 + 32) * 4 + 3], 250);
    // The rectangle takes the picture's own size in place of 600 by 300.
    panel->SetNativeSize();
    EXPECT_EQ(panel->rectTransform().rect().size, glm::vec2(64, 64));
}

TEST_F(Draw, PicturesAreDrawnInCode) {
    auto ring = engine::Picture::Ring(64, 8, {1, 1, 1, 1});
    EXPECT_GT(ring->GetPixel(2, 32).a, 0.9f);    // on the ring
    EXPECT_LT(ring->GetPixel(32, 32).a, 0.01f);  // the hole
    auto circle = engine::Picture::Circle(32, {1, 0, 0, 1});
    EXPECT_GT(circle->GetPixel(16, 16).a, 0.99f);
    EXPECT_LT(circle->GetPixel(0, 0).a, 0.01f);
    // The circle touches the top edge here, so the pixel is partly covered. A hard-edged test of
    // pixel centres could leave it empty.
    const float edge = circle->GetPixel(16, 0).a;  // anti-aliased rim
    EXPECT_GT(edge, 0.1f);
    auto grad = engine::Picture::Gradient(8, 32, {1, 1, 1, 1}, {0, 0, 0, 1});
    // Row 1 is near the top and row 30 near the bottom, so the first colour belongs at the top.
    EXPECT_GT(grad->GetPixel(4, 1).r, grad->GetPixel(4, 30).r + 0.5f);
    for (auto shape : {engine::IconShape::Plus, engine::IconShape::Star, engine::IconShape::Lock}) {
        auto icon = engine::Picture::Icon(shape, 48, {1, 1, 1, 1});
        // Adds up alpha over the icon's 2304 pixels. The bounds, about 184 and 1843, catch an icon
        // that came out empty and one that filled its whole square.
        float covered = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) covered += icon->GetPixel(x, y).a;
        EXPECT_GT(covered, 48 * 48 * 0.08f) << int(shape);
        EXPECT_LT(covered, 48 * 48 * 0.8f) << int(shape);
    }
    // Uploaded once, again only after a change.
    const auto id = ring->texture();
    // Asking again without a change must return the same texture.
    EXPECT_EQ(ring->texture(), id);
    EXPECT_EQ(canvas.textures.at(id).rgba[(32 * 64 + 2) * 4 + 3], ring->pixels()[(32 * 64 + 2) * 4 + 3]);
}

// Pictures of every kind of recorded drawing: shapes, painting steps, a step that paints through a
// picture of its own.
engine::PicturePtr RecordedPicture(int i) {
    // The width depends on i, so pictures of different numbers differ in size as well as content.
    // Number 1 is 48 by 48.
    auto p = std::make_shared<engine::Picture>(40 + 8 * i, 48, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    p->FillCircle({20, 24}, 10.0f + float(i), {1, 0.5f, 0, 0.8f});
    // i is captured by value because the step may run long after this function has returned,
    // possibly on another thread.
    p->Paint([i](engine::Picture& q) {
        // Reading pixels of this second picture makes it paint while the outer one is being
        // painted. Realizing pictures has to allow for that nesting.
        engine::Picture own(q.width(), q.height());
        own.FillRoundedRect({2, 2}, {q.width() - 2.0f, 30}, 6, {0, 1, 0, 0.5f});
        for (int y = 0; y < q.height(); ++y)
            for (int x = 0; x < q.width(); x += 2) {
                // u already holds the circle recorded before this step, so the result is right
                // only if the steps run in the order they were recorded.
                const glm::vec4 o = own.GetPixel(x, y), u = q.GetPixel(x, y);
                // Blends the inner picture in by its alpha, on even columns only, and adds a
                // little red that grows with i.
                q.SetPixel(x, y, glm::mix(u, o, o.a) + glm::vec4(0.01f * float(i), 0, 0, 0));
            }
    });
    p->StrokeRoundedRect({1, 1}, {p->width() - 1.0f, 47}, 5, 2, {1, 1, 1, 1});
    return p;
}

TEST_F(Draw, AFrameShowingManyNewPicturesDrawsThemAllAsTheyWouldBeDrawnOneByOne) {
    constexpr int kPictures = 12;
    // The count covers all pictures in the process, so the test compares against its starting
    // value and not against zero.
    const int pendingBefore = engine::Picture::PendingCount();
    std::vector<engine::PicturePtr> shown;
    for (int i = 0; i < kPictures; ++i) {
        auto* image = Widget<engine::Image>("Pic", root, {float(i * 60) - 300, 0}, {50, 50});
        image->sprite = RecordedPicture(i);
        shown.push_back(image->sprite);
    }
    // Making the pictures and giving them to images has painted none of them yet.
    EXPECT_EQ(engine::Picture::PendingCount(), pendingBefore + kPictures);
    engine::UISystem::DrawAll();
    EXPECT_EQ(engine::Picture::PendingCount(), pendingBefore);
    for (int i = 0; i < kPictures; ++i) {
        EXPECT_FALSE(shown[i]->HasPendingDrawing()) << i;
        // The reference picture is built anew and painted by this read alone, so equal bytes show
        // that painting in a batch changes nothing.
        EXPECT_EQ(shown[i]->pixels(), RecordedPicture(i)->pixels()) << i;  // the second is drawn here, alone
    }
}

TEST_F(Draw, PicturesPaintedInTheBackgroundAreTheSameWhenFirstUsedChangedOrDropped) {
    const int pendingBefore = engine::Picture::PendingCount();
    std::vector<engine::PicturePtr> painting;
    for (int i = 0; i < 6; ++i) painting.push_back(RecordedPicture(i));
    // The order of what follows matters: the pictures are used right after this call, when their
    // painting may be waiting, running or done.
    engine::Picture::RealizeInBackground(painting);
    // Used at once, each waits for its painting: uploaded, read, drawn over, or dropped.
    const auto id = painting[0]->texture();
    EXPECT_EQ(canvas.textures.at(id).rgba, RecordedPicture(0)->pixels());
    EXPECT_EQ(painting[1]->pixels(), RecordedPicture(1)->pixels());
    // Drawing over a picture must come after its recorded steps even if those are still being
    // painted. The expected picture gets the same calls in the same order, without the background.
    painting[2]->FillCircle({5, 5}, 4, {0, 0, 1, 1});
    auto expected = RecordedPicture(2);
    expected->FillCircle({5, 5}, 4, {0, 0, 1, 1});
    EXPECT_EQ(painting[2]->pixels(), expected->pixels());
    // Lets go of the test's last hold on a picture that may still be painting. The final count
    // shows that it does not stay pending.
    painting[3].reset();
    for (int i : {4, 5}) EXPECT_EQ(painting[i]->pixels(), RecordedPicture(i)->pixels()) << i;
    EXPECT_EQ(engine::Picture::PendingCount(), pendingBefore);
}

TEST_F(Draw, PicturesOfOneRecipeAreOnePictureWhileShownAndPaintedAgainOnceNobodyHoldsThem) {
    int made = 0;
    auto make = [&made] {
        ++made;
        return RecordedPicture(1);
    };
    // The text is the key to the recipe, and make runs only when no living picture has that key.
    engine::PicturePtr a = engine::Picture::Shared("Recorded 1 48x48", make);
    // Painting it in the background twice (the boot starts it early, the scene asks again) paints once.
    engine::Picture::RealizeInBackground({a});
    engine::Picture::RealizeInBackground({a});
    EXPECT_EQ(engine::Picture::Shared("Recorded 1 48x48", make), a);
    // The maker is the same, so the key alone sets this picture apart. Nobody keeps the result,
    // but it was made, which brings the count to 2.
    EXPECT_NE(engine::Picture::Shared("Recorded 1 64x64", make), a) << "another size is another recipe";
    EXPECT_EQ(made, 2);
    EXPECT_EQ(a->pixels(), RecordedPicture(1)->pixels());
    // Sharing must not keep a picture alive by itself. With the last holder gone, the same key
    // calls the maker a third time.
    a.reset();
    engine::PicturePtr again = engine::Picture::Shared("Recorded 1 48x48", make);
    EXPECT_EQ(made, 3) << "a recipe nobody holds is made anew";
    EXPECT_EQ(again->pixels(), RecordedPicture(1)->pixels());
}

TEST_F(Draw, ALabelDrawsItsChineseGlyphsInTheTaggedColourInsideItsRectangle) {
    auto* label = Widget<engine::Text>("Label", root, {0, 0}, {400, 100});
    label->SetText("<color=#ffff00>孵化</color>成功");
    label->color = {1, 1, 1, 1};
    label->alignment = engine::TextAnchor::MiddleCenter;
    for (const float s : {1.0f, 2.0f / 3.0f}) {
        // Adding 0.5 before the conversion to whole pixels rounds, where plain truncation could
        // turn 1280 into 1279.
        Resize(glm::ivec2(glm::vec2(1920, 1080) * s + 0.5f));
        canvas.quads.clear();
        engine::UISystem::DrawAll();
        // The tags are not drawn, leaving one quad for each of the four characters: two in the
        // tag's yellow, two in the label's white.
        ASSERT_EQ(canvas.quads.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const auto& q = canvas.quads[size_t(i)];
            EXPECT_EQ(q.color, i < 2 ? glm::vec4(1, 1, 0, 1) : glm::vec4(1, 1, 1, 1));
            // The texture under the quad must hold some ink; a missing glyph could still give a
            // quad of the right size.
            EXPECT_GT(canvas.AlphaUnder(q), 0);
            for (const auto& c : q.corners) {
                // The box edges scale with the screen: the left one is at 760, or about 507 at two
                // thirds.
                EXPECT_GT(c.x, (960 - 200) * s);
                EXPECT_LT(c.x, (960 + 200) * s);
                EXPECT_GT(c.y, (540 - 50) * s);
                EXPECT_LT(c.y, (540 + 50) * s);
            }
            // Glyphs are rasterised at the on-screen size: about the font size times the scale.
            EXPECT_NEAR(q.corners[2].y - q.corners[0].y, label->fontSize * s, label->fontSize * s * 0.35f);
        }
    }
}

TEST_F(Draw, FloatingTextUsesTheGameFontOnceTheUiRuns) {
    {
        engine::UISystem ui;
        engine::GetWorldTextDrawer().DrawText(canvas, "- 12 暴击", {500, 300}, 30, {1, 0, 0, 1});
        // Shadow and text for each of the five visible characters.
        EXPECT_EQ(canvas.quads.size(), 10u);
        // The text is drawn after its shadow, so the last quad has the requested colour.
        EXPECT_EQ(canvas.quads.back().color, glm::vec4(1, 0, 0, 1));
        EXPECT_NE(canvas.quads.back().texture, 0u);
    }
    // Toasts are drawn after the UISystem above has ended. The list was not cleared, so they must
    // add to its ten quads.
    engine::DrawToasts({{"已保存 saved", 1.0f}});
    EXPECT_GT(canvas.quads.size(), 10u);
}

// A translation fits the box made for its source: it shrinks, and keeps to one line where the source
// takes one unless one line would need it smaller than the shrinking allows.
TEST_F(Draw, ATranslationShrinksIntoItsSourcesBoxAndKeepsItsOneLine) {
    struct Case {
        const char* source;
        const char* shown;
        glm::vec2 box;
        // The fewest lines accepted. A value of 1 is checked as exact below, larger ones as a
        // lower bound.
        int lines;
    } cases[] = {
        {"后台暂停", "Pause in background", {220, 60}, 1},
        {"返回大世界", "Back to the world", {250, 100}, 1},
        {"开始", "Start", {220, 60}, 1},  // fits as it is
        {"移动",
         "Move with the stick or WASD, and drag with the right mouse button to turn the view",
         {220, 100},
         3},  // one line would be far too small
        {"一二三四五六七八", "One two three four five six", {100, 200}, 4},  // the source wraps too
    };
    engine::TextTranslation::Table table;
    for (const Case& c : cases) table[c.source] = c.shown;
    // The table is shared by all labels. It is set before the labels get their text and cleared at
    // the end, so that later tests see untranslated text.
    engine::TextTranslation::Use(table);
    for (const Case& c : cases) {
        auto* label = Widget<engine::Text>("Label", root, {0, 0}, c.box);
        label->fontSize = 36;
        label->SetText(c.source);
        const engine::TextLayoutResult& r = label->Layout(1);
        EXPECT_GE(r.lineCount, c.lines) << c.shown;
        if (c.lines == 1) {
            EXPECT_EQ(r.lineCount, 1) << c.shown;
        }
        EXPECT_LE(r.fontSize, 36) << c.shown;
        // Text may shrink to 0.55 of its size, 19.8 for 36, with one unit left for rounding. The
        // long sentence would need far less than that on one line, so it wraps.
        EXPECT_GE(r.fontSize, 36 * 0.55f - 1) << c.shown;
        EXPECT_LE(r.size.x, c.box.x + 0.5f) << c.shown;
        label->gameObject()->SetActive(false);
    }
    engine::TextTranslation::Clear();
}

}  // namespace
