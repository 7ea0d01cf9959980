// Materials' render states, model posing, shapes and the heightfield: no GL needed.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Heightfield.h"
#include "platform/render/Material.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/Model.h"
#include "platform/render/SceneView.h"

namespace {

using engine::Material;

// The render state one _Mode value is expected to produce on an otherwise untouched material.
struct ModeRow {
    int mode;
    bool blend;
    int src, dst;
    bool zWrite, alphaTest, premultiply;
    int queue;
};

TEST(MaterialState, EachRenderingModeImpliesBlendDepthAndQueue) {
    const ModeRow rows[] = {{0, false, 1, 0, true, false, false, 2000},
                            {1, false, 1, 0, true, true, false, 2450},
                            {2, true, 5, 10, false, false, false, 3000},
                            {3, true, 1, 10, false, false, true, 3000}};
    for (const ModeRow& r : rows) {
        // A new material for each row, so no state carries over from the mode before.
        Material m;
        m.SetInt("_Mode", r.mode);
        const engine::RenderState& s = m.state();
        SCOPED_TRACE(r.mode);
        EXPECT_EQ(s.blend, r.blend);
        EXPECT_EQ(s.srcBlend, r.src);
        EXPECT_EQ(s.dstBlend, r.dst);
        EXPECT_EQ(s.zWrite, r.zWrite);
        EXPECT_EQ(s.alphaTest, r.alphaTest);
        EXPECT_EQ(s.premultiply, r.premultiply);
        EXPECT_EQ(s.queue, r.queue);
        // Among these rows only queue 3000 is sorted; the alpha-tested 2450 stays on the unsorted
        // side of 2500.
        EXPECT_EQ(s.sorted, r.queue > 2500);
    }
}

TEST(MaterialState, ExplicitPropertiesKeywordsAndQueueWin) {
    Material m;
    m.SetInt("_Mode", 1);
    // Mode 1 alone turns the alpha test on, as the table above shows, so a false here can only
    // come from the keyword.
    m.EnableKeyword("_ALPHABLEND_ON");  // keywords managed by the game say: no alpha test
    EXPECT_FALSE(m.state().alphaTest);
    // _Mode is still 1, which implies no blending, depth writes and queue 2450; each setting below
    // overrides one of these.
    m.SetInt("_SrcBlend", 5);
    m.SetInt("_DstBlend", 10);
    m.SetInt("_ZWrite", 0);
    m.SetRenderQueue(3000);
    EXPECT_TRUE(m.state().blend);
    EXPECT_FALSE(m.state().zWrite);
    EXPECT_TRUE(m.state().sorted);
    // Back to opaque: the cached state follows every change.
    m.SetInt("_Mode", 0);
    // Explicit properties beat the mode, so each one has to be put back by hand along with _Mode.
    m.SetInt("_SrcBlend", 1);
    m.SetInt("_DstBlend", 0);
    m.SetInt("_ZWrite", 1);
    m.DisableKeyword("_ALPHABLEND_ON");
    m.SetRenderQueue(2000);
    EXPECT_FALSE(m.state().blend);
    EXPECT_FALSE(m.state().sorted);
}

TEST(MaterialState, ShaderNamesAndPropertyDefaults) {
    Material m;
    EXPECT_EQ(m.state().shader, engine::ShaderKind::Standard);
    EXPECT_EQ(m.color(), glm::vec4(1));
    // A property that was never set returns the caller's fallback.
    EXPECT_FLOAT_EQ(m.GetFloat("_FresnelBright", 7), 7);
    m.SetShader("Custom/InnerGloss");
    EXPECT_EQ(m.state().shader, engine::ShaderKind::InnerGloss);
    // An unknown name falls back to Standard instead of keeping the InnerGloss set just before.
    m.SetShader("No/Such/Shader");
    EXPECT_EQ(m.state().shader, engine::ShaderKind::Standard);
    m.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_TRUE(m.HasProperty("_Color"));
    auto copy = m.Clone();
    copy->SetColor({1, 1, 1, 1});
    EXPECT_FLOAT_EQ(m.color().a, 0.4f) << "a clone is independent";
}

TEST(ModelPose, PartsHangAtPivotsAndPosesCompose) {
    engine::Model model;
    const int body = model.AddPart("body", -1, {0, 1, 0}, nullptr);
    const int neck = model.AddPart("neck", body, {0, 0, 1}, nullptr);
    model.AddPart("head", neck, {0, 0, 0.5f}, nullptr);
    // A parent must be the index of a part already added; with three parts, 7 is out of range.
    EXPECT_THROW(model.AddPart("bad", 7, {}, nullptr), std::invalid_argument);
    EXPECT_EQ(model.Find("head"), 2);
    EXPECT_EQ(model.Find("tail_3"), -1);
    std::vector<glm::mat4> m;
    model.ComputeMatrices(glm::translate(glm::mat4(1), {10, 0, 0}), m);
    // Matrices come in the order parts were added, so m[2] is the head and its column 3 the
    // position: the root's (10, 0, 0) plus pivots (0, 1, 0), (0, 0, 1) and (0, 0, 0.5) gives (10,
    // 1, 1.5).
    EXPECT_NEAR(glm::distance(glm::vec3(m[2][3]), glm::vec3(10, 1, 1.5f)), 0, 1e-5f);
    // Turning the neck 90 degrees about y swings the head (on +z) round to +x.
    model.Part("neck")->poseRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    model.ComputeMatrices(glm::mat4(1), m);
    // The neck's own pivot stays at (0, 1, 1); only the head's 0.5 offset beyond it turns, from +z
    // to +x.
    EXPECT_NEAR(glm::distance(glm::vec3(m[2][3]), glm::vec3(0.5f, 1, 1)), 0, 1e-5f);
    model.ResetPose();
    model.ComputeMatrices(glm::mat4(1), m);
    EXPECT_NEAR(glm::distance(glm::vec3(m[2][3]), glm::vec3(0, 1, 1.5f)), 0, 1e-5f);
}

TEST(ModelPose, CopiesShareMaterialsUntilInstantiated) {
    engine::Model a;
    a.materials.push_back(std::make_shared<Material>());
    // Copying the model copies shared pointers, so a material edit through either model shows in
    // both until one calls InstantiateMaterials.
    engine::Model b = a;
    EXPECT_EQ(a.materials[0], b.materials[0]);
    b.InstantiateMaterials();
    EXPECT_NE(a.materials[0], b.materials[0]);
}

// Every triangle of a shape faces away from the shape's centre (front faces are what is drawn).
void ExpectOutwardFaces(const engine::Mesh& mesh, glm::vec3 centre) {
    // The cross product gives the normal that the winding implies, and it must point the same way
    // as the line from centre to the triangle's middle. That holds for convex shapes with centre
    // inside, or for an open sheet with centre behind it. The ASSERT leaves only this helper, not
    // the calling test.
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                        c = mesh.positions[mesh.indices[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        // Triangles with no area, such as those collapsed at a tip or pole, have no direction to
        // check.
        if (glm::length(n) < 1e-9f) continue;
        ASSERT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0) << "triangle " << i / 3;
    }
}

TEST(MeshShapes, FacesPointOutwards) {
    ExpectOutwardFaces(*engine::MeshShapes::Box({1, 2, 3}), {0, 0, 0});
    ExpectOutwardFaces(*engine::MeshShapes::Sphere(1, 12, 8), {0, 0, 0});
    ExpectOutwardFaces(*engine::MeshShapes::Cylinder(0.5f, 0.3f, 2, 10), {0, 1, 0});
    ExpectOutwardFaces(*engine::MeshShapes::Cylinder(0.5f, 0, 2, 10), {0, 0.5f, 0});  // cone
    // A plane has no inside, so a point below it stands in as the centre: the faces must look up.
    ExpectOutwardFaces(*engine::MeshShapes::Plane(2), {0, -1, 0});
}

TEST(MeshShapes, ACopyIsANewMeshForTheGpuCache) {
    auto box = engine::MeshShapes::Box({1, 1, 1});
    engine::Mesh copy = *box;
    EXPECT_NE(copy.id(), box->id()) << "a recoloured copy would draw with the original's GPU copy";
    EXPECT_EQ(copy.positions, box->positions);
    // Taken before the assignment, which replaces the contents of an existing mesh and must
    // therefore move its version on.
    const std::uint32_t version = box->version();
    *box = *engine::MeshShapes::Sphere(1, 8, 6);
    EXPECT_NE(box->version(), version) << "new contents must refresh the GPU copy";
}

TEST(Heightfield, SamplesBetweenPointsAndBuildsAnUpwardMesh) {
    // With spacing 2 and origin (-2, 0, -2), grid point (1, 1) lies at world (0, 0). Sampling at x
    // = 1 is halfway from the peak of 4 to a neighbour at 0, hence 2.
    engine::Heightfield hf(3, 3, 2.0f, {-2, 0, -2});
    hf.At(1, 1) = 4;
    EXPECT_FLOAT_EQ(hf.Sample(0, 0), 4);
    EXPECT_FLOAT_EQ(hf.Sample(1, 0), 2);
    EXPECT_FLOAT_EQ(hf.Sample(-100, 0), 0) << "clamped outside the grid";
    auto mesh = hf.BuildMesh();
    EXPECT_EQ(mesh->positions.size(), 9u);
    // 2x2 cells of two triangles each.
    EXPECT_EQ(mesh->TriangleCount(), 8u);
    ExpectOutwardFaces(*mesh, {0, -10, 0});
    // The peak is coloured differently from the flat foot.
    EXPECT_GT(glm::distance(mesh->colors[4], mesh->colors[0]), 0.1f);
    // A 2x2 grid needs four heights, so three are refused.
    EXPECT_THROW(engine::Heightfield(std::vector<float>(3), 2, 2, 1), std::invalid_argument);
    auto custom = hf.BuildMesh([](float h, float, glm::vec3) { return glm::vec4(h / 4, 0, 0, 1); });
    // Vertex 4 is the middle of the 3x3 grid, where the height 4 / 4 gives full red.
    EXPECT_FLOAT_EQ(custom->colors[4].r, 1);
}

TEST(CameraView, ForwardIsIntoTheScreenAndPlusXIsRight) {
    engine::CameraView cam;
    cam.position = {0, 0, 0};
    const glm::ivec2 size(200, 100);
    // Screen x and y are pixels with y growing downwards, and z is the distance ahead, so a point
    // on the axis lands at the middle of 200x100, (100, 50), with z = 10.
    const glm::vec3 ahead = cam.WorldToScreen({0, 0, 10}, size);
    EXPECT_NEAR(ahead.x, 100, 1e-3f);
    EXPECT_NEAR(ahead.y, 50, 1e-3f);
    EXPECT_NEAR(ahead.z, 10, 1e-3f);
    EXPECT_GT(cam.WorldToScreen({1, 0, 10}, size).x, 100);
    EXPECT_LT(cam.WorldToScreen({0, 1, 10}, size).y, 50) << "up is up on screen";
    EXPECT_LT(cam.WorldToScreen({0, 0, -10}, size).z, 0) << "behind the camera";
}

}  // namespace
