// Edge smoothing of the high quality level, judged on the presented pixels of one long, shallow edge:
// a dark unlit square over a white background, turned a few degrees so its top edge climbs a pixel
// every dozen columns. Without smoothing the edge is a staircase (each column's edge height jumps by a
// whole pixel at each step); smoothed, the height follows the true slope between the steps.
#include <glm/gtc/matrix_transform.hpp>

#include "GlFixture.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/MeshShapes.h"

namespace {

using engine::DisplaySettings;

struct EdgeShape {
    double wobble;      // root mean square distance of the column heights from their straight line
    int blendedPixels;  // pixels that are neither the square's colour nor the background
};

// Column by column, how far down the square reaches into the band of rows around its top edge
// (partly covered pixels count by their coverage), compared with the best straight line.
EdgeShape MeasureEdge(const Picture& pic) {
    std::vector<double> xs, heights;
    int blended = 0;
    for (int x = 60; x < pic.width - 60; ++x) {
        double covered = 0;
        for (int y = 40; y < pic.height - 40; ++y) {
            const double c = 1.0 - Luma(pic.At(x, y));  // 0 background, 1 square
            covered += std::clamp(c, 0.0, 1.0);
            blended += c > 0.08 && c < 0.92;
        }
        xs.push_back(x);
        heights.push_back(covered);
    }
    const double n = double(xs.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        sx += xs[i];
        sy += heights[i];
        sxx += xs[i] * xs[i];
        sxy += xs[i] * heights[i];
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx), at0 = (sy - slope * sx) / n;
    double squares = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double d = heights[i] - (at0 + slope * xs[i]);
        squares += d * d;
    }
    return {std::sqrt(squares / n), blended};
}

class AntiAliasingTest : public GlRenderTest {
  protected:
    void TearDown() override {
        DisplaySettings::SetAntiAliasingAllowed(true);
        GlRenderTest::TearDown();
    }
    Picture RenderEdge() {
        engine::SceneView view = BasicView();
        view.camera.position = {0, 0, -6};
        view.camera.clearToSky = false;
        view.camera.backgroundColor = {1, 1, 1, 1};
        // Facing the camera, turned 4.5 degrees about the view axis, its top edge across the middle.
        const glm::mat4 model = glm::rotate(glm::mat4(1), glm::radians(4.5f), glm::vec3(0, 0, 1)) *
                                glm::translate(glm::mat4(1), {0, -10, 0}) *
                                glm::rotate(glm::mat4(1), glm::radians(-90.0f), glm::vec3(1, 0, 0));
        view.items.push_back({_square.get(), &_ink, model});
        return Render(view);
    }
    std::shared_ptr<engine::Mesh> _square = engine::MeshShapes::Plane(20, {0, 0, 0, 1});
    engine::Material _ink{"Unlit/Color"};
};

TEST_F(AntiAliasingTest, HighQualitySmoothsTheStaircaseOfAShallowEdge) {
    const EdgeShape smoothed = MeasureEdge(RenderEdge());
    DisplaySettings::SetAntiAliasingAllowed(false);
    const EdgeShape hard = MeasureEdge(RenderEdge());
    DisplaySettings::SetAntiAliasingAllowed(true);
    DisplaySettings::SetQualityLevel(1);
    const EdgeShape low = MeasureEdge(RenderEdge());

    // A hard staircase of whole-pixel steps wobbles about 0.29 pixels around its line.
    EXPECT_EQ(hard.blendedPixels, 0) << "nothing blends the unsmoothed edge";
    EXPECT_GT(hard.wobble, 0.22);
    EXPECT_GT(smoothed.blendedPixels, 100) << "most columns carry a partly covered pixel";
    EXPECT_LT(smoothed.wobble, hard.wobble * 0.6);
    // The low level scales a smaller picture up: its steps are soft-edged but still steps.
    EXPECT_GT(low.wobble, 0.22);
}

TEST_F(AntiAliasingTest, FlatAreasAndTheFrameSizeStayAsTheyWere) {
    Picture smoothed = RenderEdge();
    DisplaySettings::SetAntiAliasingAllowed(false);
    Picture hard = RenderEdge();
    ASSERT_EQ(smoothed.width, kWidth);
    ASSERT_EQ(smoothed.height, kHeight);
    // Far from the edge the two frames are the same pixels.
    for (int y : {10, kHeight - 10})
        for (int x = 0; x < kWidth; x += 7)
            EXPECT_LT(glm::length(smoothed.At(x, y) - hard.At(x, y)), 1.0f / 255) << x << "," << y;
}

}  // namespace
