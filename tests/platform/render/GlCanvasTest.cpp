// The canvas and screenshots under the GL backend.
#include <filesystem>

#include "GlFixture.h"
#include "platform/render/DisplaySettings.h"

namespace {

engine::Quad2D Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, engine::TextureId tex = 0) {
    engine::Quad2D q;
    q.corners[0] = min;
    q.corners[1] = {max.x, min.y};
    q.corners[2] = max;
    q.corners[3] = {min.x, max.y};
    q.color = color;
    q.texture = tex;
    return q;
}

TEST_F(GlRenderTest, CanvasQuadsDrawInOrderOverTheScene) {
    engine::SceneView view = BasicView();
    Picture pic = Render(view, [](engine::Canvas2D& c) {
        c.Draw(Rect({10, 10}, {110, 110}, {1, 0, 0, 1}));
        c.Draw(Rect({60, 60}, {160, 160}, {0, 1, 0, 1}));  // later quads cover earlier ones
        c.Draw(Rect({200, 10}, {300, 110}, {0, 0, 1, 1}));
        c.Draw(Rect({200, 10}, {300, 110}, {1, 1, 1, 0.5f}));  // half-transparent white over blue
    });
    ASSERT_FALSE(pic.Empty());
    EXPECT_GT(pic.At(30, 30).r, 0.95f);
    EXPECT_LT(pic.At(30, 30).g, 0.05f);
    EXPECT_GT(pic.At(80, 80).g, 0.95f);
    EXPECT_LT(pic.At(80, 80).r, 0.05f);
    EXPECT_NEAR(pic.At(250, 50).r, 0.5f, 0.03f);
    EXPECT_NEAR(pic.At(250, 50).b, 1.0f, 0.03f);
    EXPECT_GT(pic.At(175, 5).b, pic.At(175, 5).r);  // the sky shows around the quads
    EXPECT_EQ(renderer_->stats().canvasQuads, 4);
}

TEST_F(GlRenderTest, CanvasTexturesClipsAndUpdates) {
    auto& canvas = renderer_->canvas();
    EXPECT_EQ(canvas.Size(), glm::ivec2(kWidth, kHeight));
    // 2x1: left pixel red, right pixel green, sampled without smoothing.
    const std::uint8_t pixels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    const engine::TextureId tex = canvas.CreateTexture(2, 1, pixels, false);
    engine::SceneView view = BasicView();
    Picture pic = Render(view, [&](engine::Canvas2D& c) {
        c.Draw(Rect({0, 0}, {100, 50}, {1, 1, 1, 1}, tex));
        c.SetClip({150, 0}, {200, 50});
        c.Draw(Rect({100, 0}, {300, 50}, {1, 1, 0, 1}));
        c.ClearClip();
    });
    EXPECT_GT(pic.At(20, 25).r, 0.95f);
    EXPECT_GT(pic.At(80, 25).g, 0.95f);
    EXPECT_LT(pic.At(80, 25).r, 0.05f);
    EXPECT_GT(pic.At(175, 25).g, 0.95f);  // inside the clip
    EXPECT_LT(pic.At(120, 25).g, 0.9f);   // cut off
    EXPECT_LT(pic.At(250, 25).g, 0.9f);
    const std::uint8_t blue[4] = {0, 0, 255, 255};
    canvas.UpdateTexture(tex, 1, 0, 1, 1, blue);
    pic = Render(view, [&](engine::Canvas2D& c) { c.Draw(Rect({0, 0}, {100, 50}, {1, 1, 1, 1}, tex)); });
    EXPECT_GT(pic.At(80, 25).b, 0.95f);
    canvas.DestroyTexture(tex);
}

// The low level's scene is drawn smaller and copied scaled onto the screen, and the UI goes over it:
// software GL fills such copies and plain quads by shortcuts, which must lose none of the UI. Pictures
// of several sizes side by side (half of each clear), clipped ones, plain marks and a screen-wide
// flash between them, all over the screen.
TEST_F(GlRenderTest, UiOverTheScaledSceneShowsEverywhere) {
    engine::DisplaySettings::SetQualityLevel(1);
    auto& canvas = renderer_->canvas();
    // Three pictures: the left half of each opaque in its colour, the right half clear.
    const glm::u8vec3 colours[3] = {{250, 40, 200}, {40, 60, 250}, {250, 200, 30}};
    engine::TextureId tex[3];
    const int sizes[3][2] = {{90, 37}, {1024, 1024}, {256, 64}};
    for (int t = 0; t < 3; ++t) {
        const int w = sizes[t][0], h = sizes[t][1];
        std::vector<std::uint8_t> pixels(std::size_t(w) * h * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = colours[t].r;
            pixels[i + 1] = colours[t].g;
            pixels[i + 2] = colours[t].b;
            pixels[i + 3] = int(i / 4 % std::size_t(w)) < w / 2 ? 255 : 0;
        }
        tex[t] = canvas.CreateTexture(w, h, pixels.data(), true);
    }
    struct Placed {
        int x, y, t;
    };
    std::vector<Placed> placed;
    for (int y = 4, row = 0; y + 24 < kHeight; y += 29, ++row)
        for (int x = 3 + row % 2 * 7, k = 0; x + 30 < kWidth; x += 33, ++k)
            placed.push_back({x, y, (k + row) % 3});
    Picture pic = Render(BasicView(), [&](engine::Canvas2D& c) {
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            if (i == placed.size() / 2)  // a red flash over the whole screen, half the quads above it
                c.Draw(Rect({-200, -200}, {kWidth + 200.0f, kHeight + 200.0f}, {1, 0.15f, 0.1f, 0.2f}));
            if (i % 4 == 3) c.SetClip({float(p.x), float(p.y)}, {p.x + 30.0f, p.y + 24.0f});
            c.Draw(Rect({float(p.x), float(p.y)}, {p.x + 40.0f, p.y + 24.0f}, {1, 1, 1, 1}, tex[p.t]));
            c.ClearClip();
            c.Draw(Rect({p.x + 4.0f, p.y + 20.0f}, {p.x + 12.0f, p.y + 24.0f}, {0, 1, 0, 1}));
        }
    });
    ASSERT_FALSE(pic.Empty());
    for (const Placed& p : placed) {
        const bool under = &p - placed.data() < std::ptrdiff_t(placed.size() / 2);
        const float flash = under ? 0.2f : 0.0f;
        const glm::vec3 picture = glm::mix(glm::vec3(colours[p.t]) / 255.0f, {1, 0.15f, 0.1f}, flash);
        const glm::vec3 mark = glm::mix(glm::vec3(0, 1, 0), {1, 0.15f, 0.1f}, flash);
        EXPECT_LT(glm::length(pic.At(p.x + 6, p.y + 8) - picture), 0.12f) << p.x << "," << p.y;
        EXPECT_LT(glm::length(pic.At(p.x + 8, p.y + 22) - mark), 0.12f) << p.x << "," << p.y;
    }
    for (engine::TextureId t : tex) canvas.DestroyTexture(t);
}

TEST_F(GlRenderTest, ScreenshotIsWrittenAtTheDrawableSize) {
    const std::string path = TempPath("shot.png");
    std::string message;
    bool ok = false;
    renderer_->SaveScreenshot(path, [&](bool o, const std::string& m) {
        ok = o;
        message = m;
    });
    EXPECT_FALSE(std::filesystem::exists(path)) << "written only when a frame is presented";
    renderer_->BeginFrame();
    renderer_->DrawScene(BasicView());
    renderer_->EndFrame();
    ASSERT_TRUE(ok) << message;
    EXPECT_EQ(message, path);
    Picture pic = LoadPng(path);
    EXPECT_EQ(pic.width, window_->DrawableSize().x);
    EXPECT_EQ(pic.height, window_->DrawableSize().y);
    // A frame without a scene is black, and the canvas still shows.
    const std::string second = TempPath("canvas_only.png");
    renderer_->SaveScreenshot(second);
    renderer_->BeginFrame();
    engine::Canvas().Draw(Rect({0, 0}, {10, 10}, {1, 1, 1, 1}));
    renderer_->EndFrame();
    pic = LoadPng(second);
    ASSERT_FALSE(pic.Empty());
    EXPECT_GT(pic.At(5, 5).g, 0.95f);
    EXPECT_LT(pic.At(100, 100).g, 0.05f);
}

TEST_F(GlRenderTest, UnwritablePathReportsFailure) {
    bool called = false, ok = true;
    std::string message;
    renderer_->SaveScreenshot("/nonexistent-dir/x.png", [&](bool o, const std::string& m) {
        called = true;
        ok = o;
        message = m;
    });
    renderer_->BeginFrame();
    renderer_->EndFrame();
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_NE(message.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
