// Scene drawing under the real GL backend: sky, lighting, rendering modes, the rim shader, decals,
// outlines and the screen effects, checked on the presented pixels.
#include <glm/gtc/matrix_transform.hpp>

#include "GlFixture.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderSettings.h"

namespace {

using engine::Material;
using engine::MeshShapes::Box;
using engine::MeshShapes::Plane;
using engine::MeshShapes::Sphere;

// Samples one pixel each of sky, sphere and ground in the middle column and compares colour
// channels rather than exact values, so that shading may vary.
TEST_F(GlRenderTest, SceneWithSkyGroundAndSphereIsNotBlank) {
    auto ground = Plane(200, {0.3f, 0.6f, 0.25f, 1});
    auto ball = Sphere(1, 24, 16, {0.9f, 0.5f, 0.2f, 1});
    Material mat;
    engine::SceneView view = BasicView();
    view.items.push_back({ground.get(), &mat, At({0, -1, 0})});
    view.items.push_back({ball.get(), &mat, At({0, 0.5f, 0})});
    Picture pic = Render(view);
    ASSERT_FALSE(pic.Empty());
    EXPECT_EQ(pic.width, kWidth);
    EXPECT_EQ(pic.height, kHeight);
    // Row 0 is the top of the picture. The camera is level at height 1, so the middle row looks at
    // that height; ten rows above it still hit the sphere, whose top is at 1.5.
    const glm::vec3 sky = pic.At(kWidth / 2, 5), centre = pic.At(kWidth / 2, kHeight / 2 - 10),
                    floor = pic.At(kWidth / 2, kHeight - 5);
    EXPECT_GT(sky.b, sky.r) << "the sky is blue at the top";
    EXPECT_GT(centre.r, centre.b) << "the orange sphere is in the middle";
    EXPECT_GT(floor.g, floor.r) << "the green ground fills the bottom";
    EXPECT_GT(glm::length(sky - centre), 0.2f);
    EXPECT_GT(renderer_->stats().drawCalls, 0);
}

TEST_F(GlRenderTest, SkyExposureDarkensTheSky) {
    auto sky = engine::CreateSkyMaterial();
    engine::SceneView view = BasicView();
    view.skybox = sky.get();
    const float bright = Luma(Render(view).At(kWidth / 2, 20));
    // The view holds a pointer to the material, so the change reaches the next Render without
    // touching the view.
    sky->SetFloat("_Exposure", 0.3f);
    const float dark = Luma(Render(view).At(kWidth / 2, 20));
    // An exposure of 0.3 should leave about a third of the brightness; 0.45 allows some slack, and
    // the lower bound below rules out a sky that simply vanished.
    EXPECT_LT(dark, bright * 0.45f);
    EXPECT_GT(dark, 0.02f);
}

TEST_F(GlRenderTest, SkyRotationTurnsTheSkyPattern) {
    auto sky = engine::CreateSkyMaterial();
    engine::SceneView view = BasicView();
    view.skybox = sky.get();
    // The camera looks along +z, where a negative turn about x tilts it upwards; the decal test
    // uses a positive one to look down.
    view.camera.rotation = glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0));  // look up at the clouds
    Picture a = Render(view);
    sky->SetFloat("_Rotation", 90);
    Picture b = Render(view);
    float diff = 0;
    // Adds up the colour change over 80 pixels of one row, because a single pixel could happen to
    // look the same before and after the turn.
    for (int x = 0; x < kWidth; x += 4) diff += glm::length(a.At(x, 40) - b.At(x, 40));
    EXPECT_GT(diff, 0.5f);
}

TEST_F(GlRenderTest, LightColourTintsLitSurfaces) {
    auto ball = Sphere(1.5f, 24, 16, {1, 1, 1, 1});
    Material mat;
    engine::SceneView view = BasicView();
    view.items.push_back({ball.get(), &mat, At({0, 1, 0})});
    const glm::vec3 white = Render(view).At(kWidth / 2, kHeight / 2);
    view.light.color = {1, 0.2f, 0.2f};
    const glm::vec3 red = Render(view).At(kWidth / 2, kHeight / 2);
    // White light on a white sphere must stay nearly neutral, otherwise the red tint measured next
    // would prove nothing.
    EXPECT_NEAR(white.r, white.g, 0.08f);
    EXPECT_GT(red.r - red.g, 0.25f);
    view.light.color = {0.25f, 0.25f, 0.25f};
    // The light drops to a quarter, but the limit is a loose 0.7, which leaves room for brightness
    // that does not scale with this light.
    EXPECT_LT(Luma(Render(view).At(kWidth / 2, kHeight / 2)), Luma(white) * 0.7f);
}

// The rendering modes of the materials, on an unlit red box in front of an unlit blue wall.
struct ModeCase {
    // Written to "_Mode": 0 is opaque, 1 cutout, 2 fade and 3 transparent.
    int mode;
    // Alpha of the box colour. In the blending modes it is also the share of red expected in the
    // pixel.
    float alpha;
    bool blends;  // pixel mixes the wall's blue with the box's red
    bool hidden;  // box not drawn at all (cut out)
};

// Joins the GL fixture with the parameter interface, so each case gets a fresh window and
// renderer.
class RenderingModeTest : public GlRenderTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RenderingModeTest, ModeDecidesHowTheColourMeetsTheBackground) {
    const ModeCase c = GetParam();
    auto wall = Box({20, 20, 0.1f});
    auto box = Box({2, 2, 0.1f});
    Material wallMat("Unlit/Color");
    wallMat.SetColor({0, 0, 1, 1});
    Material boxMat("Unlit/Color");
    boxMat.SetColor({1, 0, 0, c.alpha});
    boxMat.SetInt("_Mode", c.mode);
    engine::SceneView view = BasicView();
    view.camera.position = {0, 0, -6};
    // The box is 6 units from the camera and the wall 9. A blended box needs the wall behind it
    // drawn first, so the renderer has to sort the items itself.
    view.items.push_back({box.get(), &boxMat, At({0, 0, 0})});  // listed first: order must not matter
    view.items.push_back({wall.get(), &wallMat, At({0, 0, 3})});
    const glm::vec3 px = Render(view).At(kWidth / 2, kHeight / 2);
    // A cut-out box leaves the pure blue of the wall, with no trace of red.
    if (c.hidden) {
        EXPECT_LT(px.r, 0.05f);
        EXPECT_GT(px.b, 0.9f);
    } else if (c.blends) {
        // With alpha 0.25 the pixel is 0.25 red and 0.75 blue. Fade and transparent must reach the
        // same mix, although they get there by different blend factors.
        EXPECT_NEAR(px.r, c.alpha, 0.06f);
        EXPECT_NEAR(px.b, 1 - c.alpha, 0.06f);
    } else {
        EXPECT_GT(px.r, 0.9f);
        EXPECT_LT(px.b, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderingModeTest,
                         ::testing::Values(ModeCase{0, 0.5f, false, false},  // opaque ignores alpha
                                           ModeCase{1, 0.8f, false, false},  // cutout above the cutoff
                                           ModeCase{1, 0.3f, false, true},   // cutout below it
                                           ModeCase{2, 0.5f, true, false},   // fade
                                           ModeCase{2, 0.25f, true, false},
                                           ModeCase{3, 0.5f, true, false}));  // transparent (premultiplied)

// Explicit blend factors win over those that "_Mode" implies. The scene is the one from the mode
// cases, with the box in front of the wall.
TEST_F(GlRenderTest, BlendPropertiesOverrideTheMode) {
    // What the game writes for the fade mode: "_Mode" 2 with its factors, no depth writes, queue 3000.
    auto wall = Box({20, 20, 0.1f});
    auto box = Box({2, 2, 0.1f});
    Material wallMat("Unlit/Color");
    wallMat.SetColor({0, 0, 1, 1});
    Material boxMat("Unlit/Color");
    boxMat.SetColor({1, 0, 0, 0.5f});
    boxMat.SetInt("_Mode", 2);
    // Factors 1 and 0 mean source * 1 + destination * 0, so nothing of the wall remains even
    // though the mode still says fade.
    boxMat.SetInt("_SrcBlend", 1);  // then forced back to opaque factors
    boxMat.SetInt("_DstBlend", 0);
    engine::SceneView view = BasicView();
    view.camera.position = {0, 0, -6};
    view.items.push_back({box.get(), &boxMat, At({0, 0, 0})});
    view.items.push_back({wall.get(), &wallMat, At({0, 0, 3})});
    const glm::vec3 px = Render(view).At(kWidth / 2, kHeight / 2);
    // The red limit is low enough to accept a colour that was multiplied by its alpha of 0.5. The
    // proof is the missing blue, which ordinary fading would leave at about 0.5.
    EXPECT_GT(px.r, 0.45f);
    EXPECT_LT(px.b, 0.05f);
}

// Compares the rim and the centre of one sphere while the same material changes its shader and rim
// strength, then checks that the plain look returns.
TEST_F(GlRenderTest, InnerGlossBrightensTheRimAndSwapsBack) {
    auto ball = Sphere(1.5f, 32, 24, {0.3f, 0.3f, 0.6f, 1});
    Material mat;
    engine::SceneView view = BasicView();
    view.camera.position = {0, 1, -6};
    view.items.push_back({ball.get(), &mat, At({0, 1, 0})});
    Picture plain = Render(view);
    // Find the sphere's left edge on the middle row.
    int edge = -1;
    // Walks in from the left until the colour differs clearly from the background at column 0. The
    // two extra columns step past the smoothed border pixels onto the sphere itself.
    for (int x = 0; x < kWidth / 2; ++x)
        if (glm::length(plain.At(x, kHeight / 2) - plain.At(0, kHeight / 2)) > 0.1f) {
            edge = x + 2;
            break;
        }
    // Stops the test if no edge was found, because edge would still be -1 and unusable as a
    // column.
    ASSERT_GT(edge, 0);
    mat.SetShader("Custom/InnerGloss");
    mat.SetFloat("_FresnelBright", 5);
    Picture glossy = Render(view);
    EXPECT_GT(Luma(glossy.At(edge, kHeight / 2)), Luma(plain.At(edge, kHeight / 2)) + 0.25f);
    // The centre faces the camera, where the rim term fades out, so it must look the same under
    // both shaders.
    EXPECT_NEAR(Luma(glossy.At(kWidth / 2, kHeight / 2)), Luma(plain.At(kWidth / 2, kHeight / 2)), 0.05f);
    // At strength 0 the rim shader has to match the standard look, which shows that it differs by
    // the added rim only.
    mat.SetFloat("_FresnelBright", 0);
    EXPECT_NEAR(Luma(Render(view).At(edge, kHeight / 2)), Luma(plain.At(edge, kHeight / 2)), 0.02f);
    mat.SetShader("Standard");
    mat.SetFloat("_FresnelBright", 5);  // ignored by the standard shader
    EXPECT_NEAR(Luma(Render(view).At(edge, kHeight / 2)), Luma(plain.At(edge, kHeight / 2)), 0.02f);
}

// Reads the same centre pixel without a decal, with a faint one, with a strong one and with the
// decal moved away.
TEST_F(GlRenderTest, ProjectorDecalPaintsTheGroundWithItsOpacity) {
    auto ground = Plane(100, {0.5f, 0.5f, 0.5f, 1});
    Material mat("Unlit/Color");
    engine::SceneView view = BasicView();
    view.camera.position = {0, 6, -6};
    view.camera.rotation =
        glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));  // look down at the origin
    view.items.push_back({ground.get(), &mat, At({0, 0, 0})});
    // Baseline for the last check. The camera is 6 up and 6 back, so a 45 degree tilt puts the
    // origin in the middle of the picture.
    const glm::vec3 bare = Render(view).At(kWidth / 2, kHeight / 2);
    view.decals.push_back({{0, 0, 0}, 3, {1, 0, 0, 0.3f}});
    const glm::vec3 faint = Render(view).At(kWidth / 2, kHeight / 2);
    view.decals[0].color.a = 0.9f;
    const glm::vec3 strong = Render(view).At(kWidth / 2, kHeight / 2);
    EXPECT_GT(faint.r - faint.g, 0.03f);
    // Red minus green measures the paint, as the bare ground is grey. The opacity triples from 0.3
    // to 0.9, so asking for more than double leaves a margin.
    EXPECT_GT(strong.r - strong.g, (faint.r - faint.g) * 2);
    // Outside the orthographic size nothing is painted.
    view.decals[0].position = {30, 0, 30};
    // The decal has size 3 and now lies 30 units away on both axes, so the pixel must return to
    // its bare colour.
    EXPECT_NEAR(glm::length(Render(view).At(kWidth / 2, kHeight / 2) - bare), 0, 0.02f);
}

TEST_F(GlRenderTest, OutlineDrawsARimAroundTheObject) {
    auto ball = Sphere(1, 24, 16, {0.2f, 0.2f, 0.2f, 1});
    Material mat("Unlit/Color");
    engine::SceneView view = BasicView();
    view.camera.position = {0, 0, -6};
    // A black background instead of the sky makes the edge search below simple: any pixel with red
    // above 0.1 belongs to the grey sphere.
    view.camera.clearToSky = false;
    view.camera.backgroundColor = {0, 0, 0, 1};
    view.items.push_back({ball.get(), &mat, At({0, 0, 0})});
    Picture plain = Render(view);
    int edge = -1;  // first column of the sphere on the middle row
    for (int x = 0; x < kWidth; ++x)
        if (plain.At(x, kHeight / 2).r > 0.1f) {
            edge = x;
            break;
        }
    // Makes sure there are columns left of the sphere in which an outline can appear.
    ASSERT_GT(edge, 2);
    view.items[0].outlineWidth = 0.08f;
    view.items[0].outlineColor = {1, 1, 0, 1};
    // One column outside the plain sphere, which was black before, so bright yellow here can only
    // come from the outline.
    const glm::vec3 rim = Render(view).At(edge - 1, kHeight / 2);
    EXPECT_GT(rim.r, 0.8f);
    EXPECT_GT(rim.g, 0.8f);
}

// Puts a red box straight ahead at distance 60 and changes only the far clip and the fog.
TEST_F(GlRenderTest, FarClipAndFogHideDistantThings) {
    auto box = Box({4, 4, 4});
    Material mat("Unlit/Color");
    mat.SetColor({1, 0, 0, 1});
    engine::SceneView view = BasicView();
    view.camera.position = {0, 0, 0};
    view.items.push_back({box.get(), &mat, At({0, 0, 60})});
    view.camera.farClipPlane = 200;
    EXPECT_GT(Render(view).At(kWidth / 2, kHeight / 2).r, 0.9f);
    view.camera.farClipPlane = 40;  // written at run time, like the view-distance slider
    // The box lies beyond 40 and is clipped away, and the sky takes its place. The sky has some
    // red of its own, so the limit is not close to 0.
    EXPECT_LT(Render(view).At(kWidth / 2, kHeight / 2).r, 0.8f);
    // 62 is farther than the centre of the box, so here the fog has to hide it and not the clip
    // plane.
    view.camera.farClipPlane = 62;
    view.fog.enabled = true;  // close to the far clip the fog has swallowed it
    const glm::vec3 fogged = Render(view).At(kWidth / 2, kHeight / 2);
    // Blue is the telling channel: the box has none, so a value close to the fog's blue cannot
    // come from the box.
    EXPECT_NEAR(fogged.b, view.fog.color.b, 0.1f);
}

// Uses the undisturbed frame as the reference for zoom, blur and low quality in turn. The effects
// are reset between the steps so that each is measured alone.
TEST_F(GlRenderTest, ScreenEffectsAndLowQualityKeepTheFrameSize) {
    auto ball = Sphere(1.5f, 24, 16, {1, 1, 1, 1});
    Material mat;
    engine::SceneView view = BasicView();
    view.items.push_back({ball.get(), &mat, At({0, 1, 0})});
    Picture plain = Render(view);
    view.effects.zoomAmount = 0.5f;
    Picture zoomed = Render(view);
    EXPECT_EQ(zoomed.width, kWidth);
    // Zoomed in, the sphere covers columns that were sky.
    int plainCols = 0, zoomCols = 0;
    for (int x = 0; x < kWidth; ++x) {
        // Each comparison adds 0 or 1, so the sums are the number of columns the bright sphere
        // covers on the middle row.
        plainCols += plain.At(x, kHeight / 2).r > 0.85f;  // the white sphere, not the pale horizon
        zoomCols += zoomed.At(x, kHeight / 2).r > 0.85f;
    }
    EXPECT_GT(zoomCols, plainCols + 10);
    view.effects = {};
    view.effects.blurStrength = 0.25f;
    view.effects.blurCenter = {0.52f, 0.48f};
    Picture blurred = Render(view);
    float diff = 0;
    // Blur changes single pixels only slightly, so the differences of 160 pixels along one row are
    // added up.
    for (int x = 0; x < kWidth; x += 2)
        diff += glm::length(blurred.At(x, kHeight / 3) - plain.At(x, kHeight / 3));
    EXPECT_GT(diff, 0.5f);
    view.effects = {};
    // The level is global, and the fixture's TearDown sets it back to 0 for the next test.
    engine::DisplaySettings::SetQualityLevel(1);
    Picture low = Render(view);
    EXPECT_EQ(low.width, kWidth);
    EXPECT_EQ(low.height, kHeight);
    // Low quality may soften details, but the middle of the sphere must keep nearly the same
    // colour.
    EXPECT_NEAR(glm::length(low.At(kWidth / 2, kHeight / 2) - plain.At(kWidth / 2, kHeight / 2)), 0, 0.1f);
}

// A hundred spheres in a 10 x 10 grid share one mesh and alternate between two materials, which
// must not split them into separate draws.
TEST_F(GlRenderTest, SharedMeshesAreDrawnInstanced) {
    auto ball = Sphere(0.3f, 8, 6);
    Material a, b;
    b.SetColor({1, 0, 0, 1});  // a different colour still shares the draw
    engine::SceneView view = BasicView();
    for (int i = 0; i < 100; ++i)
        view.items.push_back({ball.get(), i % 2 ? &a : &b, At({(i % 10) - 4.5f, (i / 10) * 0.3f, 0})});
    // The picture is not needed; the call only draws the frame whose statistics are read next.
    Render(view);
    // Checked along with the draw calls, since a low number of draws would also result if spheres
    // were dropped.
    EXPECT_EQ(renderer_->stats().instances, 100);
    // One for the spheres, one for the sky, one for the pass that smooths the edges onto the screen.
    EXPECT_LE(renderer_->stats().drawCalls, 3);
}

}  // namespace
