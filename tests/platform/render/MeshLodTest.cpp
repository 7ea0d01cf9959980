// Level of detail of far instances: the coarse copy of a dense mesh, and what the GL renderer draws
// for the same model near and far.
#include <glm/gtc/matrix_transform.hpp>

#include "GlFixture.h"
#include "platform/render/MeshLod.h"
#include "platform/render/MeshShapes.h"

namespace {

using namespace engine;

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1), p); }

TEST(MeshLod, CoarseCopyOfADenseMeshKeepsItsShapeAndColoursWithFewerTriangles) {
    auto body = MeshShapes::Sphere(0.6f, 12, 8, {0.8f, 0.3f, 0.2f, 1}, {}, {1, 0.8f, 1.5f});
    auto coarse = MeshLod::Coarse(*body, 1);
    ASSERT_TRUE(coarse);
    EXPECT_LE(coarse->TriangleCount() * 3, body->TriangleCount() * 2);
    EXPECT_GT(coarse->TriangleCount(), 8u);
    ASSERT_EQ(coarse->normals.size(), coarse->positions.size());
    ASSERT_EQ(coarse->colors.size(), coarse->positions.size());
    for (const glm::vec4& c : coarse->colors) EXPECT_EQ(c, glm::vec4(0.8f, 0.3f, 0.2f, 1));
    for (const glm::vec3& n : coarse->normals) EXPECT_NEAR(glm::length(n), 1, 1e-4f);
    for (std::uint32_t i : coarse->indices) EXPECT_LT(i, coarse->positions.size());
    // Cluster centres lie inside the original bounds, and the silhouette still spans most of them.
    const glm::vec3 lo = body->BoundsMin(), hi = body->BoundsMax();
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(coarse->BoundsMin(), lo - 1e-4f)));
    EXPECT_TRUE(glm::all(glm::lessThanEqual(coarse->BoundsMax(), hi + 1e-4f)));
    EXPECT_GT(coarse->BoundsMax().z - coarse->BoundsMin().z, 0.7f * (hi.z - lo.z));
    // The same mesh gives the same copy.
    auto again = MeshLod::Coarse(*body, 1);
    EXPECT_EQ(again->indices, coarse->indices);
    EXPECT_EQ(again->positions, coarse->positions);
}

TEST(MeshLod, SmallMeshesHaveNoCoarseCopy) {
    EXPECT_FALSE(MeshLod::Coarse(*MeshShapes::Box(glm::vec3(1)), 1));
    EXPECT_FALSE(MeshLod::Coarse(*MeshShapes::Cylinder(0.3f, 0.2f, 1, 8), 2));
    EXPECT_FALSE(MeshLod::Coarse(Mesh(), 1));
    EXPECT_FALSE(MeshLod::Coarse(*MeshShapes::Sphere(1, 12, 8), 0));  // level 0 is the mesh itself
}

class GlLodTest : public GlRenderTest {};

// One creature-like model: a dense body and a tiny eye, placed `distance` in front of the camera.
struct Creature {
    std::shared_ptr<Mesh> body = MeshShapes::Sphere(0.6f, 12, 8, {0.4f, 0.8f, 0.4f, 1});
    std::shared_ptr<Mesh> eye = MeshShapes::Sphere(0.02f, 6, 4, {0, 0, 0, 1});
    Material material;
    void AddTo(SceneView& view, float distance, float outline = 0) const {
        const glm::vec3 at = view.camera.position + glm::vec3(0, 0, distance);
        view.items.push_back({body.get(), &material, At(at), outline});
        view.items.push_back({eye.get(), &material, At(at + glm::vec3(0, 0.2f, -0.6f)), outline});
    }
};

TEST_F(GlLodTest, FarModelsDrawACoarseBodyAndLeaveTinyPartsOutNearOnesAreUnchanged) {
    const Creature creature;
    const long long full =
        static_cast<long long>(creature.body->TriangleCount() + creature.eye->TriangleCount());
    struct Case {
        float distance;
        float outline;
        bool coarse;
    };
    // 3 m: full detail; 12 m: the first coarse level; 60 m: the coarsest.
    const Case cases[] = {{3, 0, false}, {12, 0, true}, {60, 0, true}, {60, 0.02f, false}};
    long long previous = full;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SceneView view = BasicView();
        view.camera.clearToSky = false;
        creature.AddTo(view, c.distance, c.outline);
        Render(view);
        const FrameStats& stats = renderer_->stats();
        if (c.coarse) {
            EXPECT_EQ(stats.instances, 1);         // the eye is under a pixel across
            EXPECT_LT(stats.triangles, previous);  // farther, fewer
            EXPECT_GT(stats.triangles, 0);
            previous = stats.triangles;
        } else {
            // Near, or outlined: every part at full detail (an outline draws its hull once more).
            const int passes = c.outline > 0 ? 2 : 1;
            EXPECT_EQ(stats.instances, 2 * passes);
            EXPECT_EQ(stats.triangles, full * passes);
        }
    }
}

TEST_F(GlLodTest, AMeshChangedAfterItsCoarseCopyWasMadeGetsANewOne) {
    auto body = MeshShapes::Sphere(0.6f, 12, 8);
    Material material;
    auto farFrame = [&] {
        SceneView view = BasicView();
        view.camera.clearToSky = false;
        view.items.push_back({body.get(), &material, At(view.camera.position + glm::vec3(0, 0, 60))});
        Render(view);
        return renderer_->stats().triangles;
    };
    const long long before = farFrame();
    *body = *MeshShapes::Box(glm::vec3(1));  // too small for a coarse copy: drawn as it is
    EXPECT_EQ(farFrame(), 12);
    EXPECT_LT(before, 168);
}

}  // namespace
