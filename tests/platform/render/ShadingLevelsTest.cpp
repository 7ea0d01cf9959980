// The low quality level shades at the corners of triangles and hands each draw only the decals that
// can reach it: the picture must stay the one the high level draws (fog on a floor as wide as a sea
// included), decals must still land on what their box meets, and the full-size UI must still sit
// sharp over the scaled-down scene.
#include <glm/gtc/matrix_transform.hpp>

#include "GlFixture.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/MeshShapes.h"

namespace {

using engine::Material;

glm::mat4 At(glm::vec3 p, glm::vec3 s = glm::vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1), p), s);
}

class ShadingLevelsTest : public GlRenderTest {
  protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        engine::DisplaySettings::SetAntiAliasingAllowed(false);  // compare shading, not smoothed edges
    }
    void TearDown() override {
        engine::DisplaySettings::SetAntiAliasingAllowed(true);
        GlRenderTest::TearDown();
    }
    Picture RenderAt(int level, const engine::SceneView& view) {
        engine::DisplaySettings::SetQualityLevel(level);
        return Render(view);
    }
};

TEST_F(ShadingLevelsTest, LowLevelShadesAndFogsLikeTheHighOneEvenOnAFloorAsWideAsASea) {
    // One quad of 4 km (its corners deep in the fog, as the sea is) and small lit shapes near and far.
    const auto sea = engine::MeshShapes::Plane(1, {0.15f, 0.45f, 0.65f, 1});
    const auto box = engine::MeshShapes::Box(glm::vec3(1), {0.9f, 0.5f, 0.2f, 1});
    const auto ball = engine::MeshShapes::Sphere(1, 24, 16, {0.85f, 0.85f, 0.3f, 1});
    Material lit, glossy("Custom/InnerGloss");
    glossy.SetFloat("_FresnelBright", 1.5f);
    engine::SceneView view = BasicView();
    view.fog.enabled = true;
    view.fog.density = 0.012f;
    view.fog.color = {0.85f, 0.2f, 0.85f};  // a colour nothing else has, so fog shows plainly
    view.camera.farClipPlane = 300;
    view.items.push_back({sea.get(), &lit, At({0, -1, 0}, {4000, 1, 4000})});
    view.items.push_back({box.get(), &lit, At({-2, 0, 2})});
    view.items.push_back({ball.get(), &glossy, At({2, 0.5f, 4})});
    view.items.push_back({box.get(), &lit, At({0, 6, 90}, glm::vec3(12))});  // far: well into the fog

    const Picture high = RenderAt(0, view);
    const Picture low = RenderAt(1, view);
    ASSERT_FALSE(high.Empty());
    ASSERT_EQ(low.width, high.width);
    struct Spot {
        const char* what;
        int x, y;
    };
    const Spot spots[] = {{"the near sea", kWidth / 2, kHeight - 4},
                          {"the sea half way out", kWidth / 2, kHeight / 2 + 20},
                          {"the near box", 106, 146},
                          {"the glossy ball", 202, 130},
                          {"the far box in the fog", kWidth / 2, 108}};
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        EXPECT_NEAR(glm::length(low.At(s.x, s.y) - high.At(s.x, s.y)), 0, 0.08f);
    }
    // The near sea is the sea's own colour, not the fog its far corners are in.
    const glm::vec3 nearSea = low.At(kWidth / 2, kHeight - 4);
    EXPECT_GT(nearSea.g, nearSea.r + 0.1f);
    // The far box has sunk into the fog at both levels.
    const glm::vec3 farBox = low.At(kWidth / 2, 108);
    EXPECT_GT(farBox.r, farBox.g + 0.2f);
}

TEST_F(ShadingLevelsTest, EachDecalPaintsWhatItsBoxMeetsAtBothLevels) {
    // Two grounds side by side and a decal over each (in the view's order: the right one first), and
    // a third decal far off that meets nothing: each ground shows its own decal's colour only.
    const auto ground = engine::MeshShapes::Plane(1, {0.5f, 0.5f, 0.5f, 1});
    Material leftMat("Unlit/Color"), rightMat("Unlit/Color");  // two materials: two draws
    engine::SceneView view = BasicView();
    view.camera.position = {0, 8, -2};
    view.camera.rotation = glm::angleAxis(glm::radians(80.0f), glm::vec3(1, 0, 0));  // nearly straight down
    view.items.push_back({ground.get(), &leftMat, At({-3, 0, 0}, {5.8f, 1, 8})});
    view.items.push_back({ground.get(), &rightMat, At({3, 0, 0}, {5.8f, 1, 8})});
    view.decals.push_back({{3, 0, 0}, 2, {0, 0, 1, 0.9f}, 1});
    view.decals.push_back({{-3, 0, 0}, 2, {1, 0, 0, 0.9f}, 1});
    view.decals.push_back({{300, 0, 300}, 2, {0, 1, 0, 0.9f}, 1});
    for (const int level : {0, 1}) {
        SCOPED_TRACE("quality level " + std::to_string(level));
        const Picture pic = RenderAt(level, view);
        ASSERT_FALSE(pic.Empty());
        int red = 0, blue = 0, green = 0, redLeft = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const glm::vec3 c = pic.At(x, y);
                const bool isRed = c.r > c.g + 0.3f && c.r > c.b + 0.3f;
                red += isRed;
                redLeft += isRed && x < kWidth / 2;
                blue += c.b > c.r + 0.3f && c.b > c.g + 0.3f;
                green += c.g > c.r + 0.3f && c.g > c.b + 0.3f;
            }
        EXPECT_GT(red, 200);
        EXPECT_GT(blue, 200);
        EXPECT_EQ(green, 0);
        EXPECT_NEAR(double(red), double(blue), red * 0.25) << "both discs are the same size";
        EXPECT_TRUE(redLeft == 0 || redLeft == red) << "a disc lies wholly on one ground";
    }
}

TEST_F(ShadingLevelsTest, LowLevelUiStaysFullSizeOverTheScaledScene) {
    const auto ground = engine::MeshShapes::Plane(200, {0.3f, 0.6f, 0.25f, 1});
    Material mat;
    engine::SceneView view = BasicView();
    view.items.push_back({ground.get(), &mat, At({0, -1, 0})});
    auto hairline = [](engine::Canvas2D& canvas) {  // one pixel wide, one column from the left edge
        engine::Quad2D q;
        q.corners[0] = {101, 20};
        q.corners[1] = {102, 20};
        q.corners[2] = {102, 220};
        q.corners[3] = {101, 220};
        q.color = {1, 0, 0, 1};
        canvas.Draw(q);
    };
    engine::DisplaySettings::SetQualityLevel(1);
    const Picture pic = Render(view, hairline);
    ASSERT_FALSE(pic.Empty());
    EXPECT_EQ(pic.width, kWidth);
    for (const int y : {30, kHeight / 2, 200}) {
        SCOPED_TRACE("row " + std::to_string(y));
        EXPECT_GT(pic.At(101, y).r, 0.95f) << "the line's column is the canvas colour";
        EXPECT_LT(pic.At(101, y).g, 0.05f);
        EXPECT_GT(glm::length(pic.At(99, y) - glm::vec3(1, 0, 0)), 0.5f) << "its neighbours are the scene";
        EXPECT_GT(glm::length(pic.At(103, y) - glm::vec3(1, 0, 0)), 0.5f);
    }
    // And the scene under it is drawn (sky above, ground below), not left blank.
    EXPECT_GT(pic.At(kWidth / 2, 5).b, pic.At(kWidth / 2, 5).r);
    EXPECT_GT(pic.At(kWidth / 2, kHeight - 5).g, pic.At(kWidth / 2, kHeight - 5).r);
}

}  // namespace
