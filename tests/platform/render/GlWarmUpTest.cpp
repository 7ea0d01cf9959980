// The warm-up draws nothing anyone sees and leaves nothing behind: the frames it runs in present only
// their own canvas, and a scene drawn after it is the very picture a fresh renderer draws, while every
// set-up that scene uses was already drawn by the warm-up. At both quality levels (their targets and
// passes differ).
#include "GlFixture.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/MeshShapes.h"

namespace {

class GlWarmUpTest : public GlRenderTest {
  protected:
    static engine::SceneView MixedView(const engine::Mesh& box, const engine::Material& opaque,
                                       const engine::Material& fade);
};

engine::SceneView GlWarmUpTest::MixedView(const engine::Mesh& box, const engine::Material& opaque,
                                          const engine::Material& fade) {
    engine::SceneView v = GlRenderTest::BasicView();
    v.items.push_back({&box, &opaque, glm::translate(glm::mat4(1), glm::vec3(-0.8f, 0, 0))});
    v.items.back().outlineWidth = 0.05f;
    v.items.push_back({&box, &fade, glm::translate(glm::mat4(1), glm::vec3(0.8f, 0, 0))});
    v.shadows.push_back({glm::vec3(0, -0.5f, 0), glm::vec3(0, 1, 0), 1.0f, 0.6f});
    return v;
}

TEST_F(GlWarmUpTest, FramesShowNothingOfItAndLaterScenesDrawAsWithoutIt) {
    const auto box = engine::MeshShapes::Box(glm::vec3(1), glm::vec4(0.8f, 0.4f, 0.2f, 1));
    engine::Material opaque, fade;
    fade.SetInt("_Mode", 2);
    fade.SetColor({0.2f, 0.5f, 1, 0.5f});
    for (const int level : {0, 1}) {
        SCOPED_TRACE("quality level " + std::to_string(level));
        engine::DisplaySettings::SetQualityLevel(level);
        const engine::SceneView view = MixedView(*box, opaque, fade);
        const Picture fresh = Render(view);
        ASSERT_FALSE(fresh.Empty());

        // A new renderer on the same window, warmed first.
        renderer_.reset();
        std::string error;
        renderer_ = engine::Renderer::CreateGL(*window_, error);
        ASSERT_TRUE(renderer_) << error;
        const std::size_t before = renderer_->drawSetupsSeen();
        int steps = 0;
        bool more = true;
        while (more && steps < 40) {
            const std::string path = TempPath("warm.png");
            renderer_->BeginFrame();
            more = renderer_->WarmUpStep();
            ++steps;
            engine::Quad2D mark;  // the frame's own drawing, from the top-left
            mark.corners[0] = {10, 10};
            mark.corners[1] = {30, 10};
            mark.corners[2] = {30, 30};
            mark.corners[3] = {10, 30};
            mark.color = {0, 1, 0, 1};
            renderer_->canvas().Draw(mark);
            renderer_->SaveScreenshot(path);
            renderer_->EndFrame();
            const Picture warm = LoadPng(path);
            ASSERT_FALSE(warm.Empty());
            int shown = 0;
            for (int y = 0; y < warm.height; ++y)
                for (int x = 0; x < warm.width; ++x) {
                    const bool inRect = x >= 10 && x < 30 && y >= 10 && y < 30;
                    shown +=
                        glm::length(warm.At(x, y) - (inRect ? glm::vec3(0, 1, 0) : glm::vec3(0))) > 0.02f;
                }
            EXPECT_EQ(shown, 0) << "pixels of warm-up step " << steps << " show on its frame";
            EXPECT_EQ(renderer_->stats().drawCalls, 0) << "the warm-up's draws count in the frame's figures";
        }
        EXPECT_FALSE(more) << "the warm-up ends within a fade's frames";
        const std::size_t warmed = renderer_->drawSetupsSeen();
        EXPECT_GT(warmed, before);

        const Picture after = Render(view);
        ASSERT_EQ(after.rgb.size(), fresh.rgb.size());
        int differ = 0;
        for (std::size_t i = 0; i < fresh.rgb.size(); ++i)
            differ += std::abs(int(fresh.rgb[i]) - int(after.rgb[i])) > 2;
        EXPECT_EQ(differ, 0) << "the scene after the warm-up differs from a fresh renderer's";
        EXPECT_EQ(renderer_->drawSetupsSeen(), warmed) << "the scene drew with a set-up the warm-up missed";
    }
}

}  // namespace
