// Level of detail of far instances: the coarse copy of a dense mesh, and what the GL renderer draws
// for the same model near and far.
#include <glm/gtc/matrix_transform.hpp>

#include "GlFixture.h"
#include "platform/render/MeshLod.h"
#include "platform/render/MeshShapes.h"

namespace {

using namespace engine;

TEST(MeshLod, CoarseLevelsKeepTheShapeAndTheMeshsOwnVerticesWithFewerTrianglesEachLevel) {
    // A dense smooth body with a box on it (hard edges, its own colour).
    auto body = MeshShapes::Sphere(0.6f, 32, 24, {0.8f, 0.3f, 0.2f, 1}, {}, {1, 0.8f, 1.5f});
    body->Append(*MeshShapes::Box({0.3f, 0.3f, 0.3f}, {0.1f, 0.2f, 0.9f, 1}), At({0, 0.5f, 0}));
    const glm::vec3 lo = body->BoundsMin(), hi = body->BoundsMax();
    const float radius = glm::length(hi - lo) * 0.5f;
    std::size_t previous = body->TriangleCount();
    for (int level = 1; level < MeshLod::kLevels; ++level) {
        SCOPED_TRACE(level);
        auto coarse = MeshLod::Coarse(*body, level);
        ASSERT_TRUE(coarse);
        EXPECT_LE(coarse->TriangleCount() * 3, previous * 2);  // each level takes a third away at least
        EXPECT_GT(coarse->TriangleCount(), 8u);
        EXPECT_LE(coarse->TriangleCount(), std::size_t(MeshLod::kLevelCap[level]) * 4);
        previous = coarse->TriangleCount();
        ASSERT_EQ(coarse->normals.size(), coarse->positions.size());
        ASSERT_EQ(coarse->colors.size(), coarse->positions.size());
        for (std::uint32_t i : coarse->indices) ASSERT_LT(i, coarse->positions.size());
        // Every vertex is one of the mesh's, with its own normal and colour: the box keeps its blue
        // and its flat sides (until, at the coarsest levels, it is a pixel or two across).
        int blue = 0;
        for (std::size_t v = 0; v < coarse->positions.size(); ++v) {
            bool found = false;
            for (std::size_t w = 0; w < body->positions.size() && !found; ++w)
                found = body->positions[w] == coarse->positions[v] &&
                        body->normals[w] == coarse->normals[v] && body->colors[w] == coarse->colors[v];
            EXPECT_TRUE(found) << v;
            blue += coarse->colors[v] == glm::vec4(0.1f, 0.2f, 0.9f, 1);
        }
        if (level <= 2) {
            EXPECT_GE(blue, 8);
        }
        // The silhouette still spans the body: the extremes move by at most the level's tolerance
        // (a few times over, for the cap of the coarsest levels).
        const float slack = radius * MeshLod::kLevelTolerance[level] * 4;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(coarse->BoundsMin()[axis], lo[axis] - 1e-4f);
            EXPECT_LE(coarse->BoundsMax()[axis], hi[axis] + 1e-4f);
            EXPECT_LT(coarse->BoundsMin()[axis], lo[axis] + slack);
            EXPECT_GT(coarse->BoundsMax()[axis], hi[axis] - slack);
        }
        // The same mesh gives the same copy.
        auto again = MeshLod::Coarse(*body, level);
        EXPECT_EQ(again->indices, coarse->indices);
        EXPECT_EQ(again->positions, coarse->positions);
    }
}

TEST(MeshLod, AnOpenSheetKeepsItsBorder) {
    // A dense flat square: its inside collapses freely, its edge may not shrink.
    Mesh sheet;
    constexpr int kCells = 12;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            sheet.positions.push_back({float(x) / kCells - 0.5f, 0, float(z) / kCells - 0.5f});
            sheet.normals.push_back({0, 1, 0});
            sheet.colors.push_back({0.3f, 0.7f, 0.3f, 1});
        }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const std::uint32_t a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
            sheet.indices.insert(sheet.indices.end(), {a, c, d, a, d, b});
        }
    auto coarse = MeshLod::Coarse(sheet, 1);
    ASSERT_TRUE(coarse);
    EXPECT_LT(coarse->TriangleCount(), sheet.TriangleCount() / 4);
    EXPECT_EQ(coarse->BoundsMin(), sheet.BoundsMin());
    EXPECT_EQ(coarse->BoundsMax(), sheet.BoundsMax());
    float area = 0;
    for (std::size_t t = 0; t < coarse->indices.size(); t += 3) {
        const glm::vec3 a = coarse->positions[coarse->indices[t]],
                        b = coarse->positions[coarse->indices[t + 1]],
                        c = coarse->positions[coarse->indices[t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        EXPECT_GT(n.y, 0);  // none turned over
        area += glm::length(n) * 0.5f;
    }
    EXPECT_NEAR(area, 1.0f, 1e-3f);  // still the whole square, no holes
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
    std::shared_ptr<Mesh> eye =
        MeshShapes::Sphere(0.02f, 5, 3, {0, 0, 0, 1});  // too few triangles to coarsen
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
    // 3 m: full detail; 12 m: a coarse level; 60 m: the coarsest.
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

TEST_F(GlLodTest, ACrowdComingIntoViewGetsItsCoarseCopiesOverAFewFrames) {
    // Forty kinds of dense body far away: a frame makes only a few copies, the others draw at full
    // detail until their turn, and within a few frames every one draws coarse.
    std::vector<std::shared_ptr<Mesh>> kinds;
    for (int i = 0; i < 40; ++i) kinds.push_back(MeshShapes::Sphere(0.6f + 0.01f * float(i), 32, 24));
    Material material;
    auto frame = [&] {
        SceneView view = BasicView();
        view.camera.clearToSky = false;
        for (int i = 0; i < 40; ++i)
            view.items.push_back(
                {kinds[i].get(), &material,
                 At(view.camera.position + glm::vec3(float(i % 8) - 3.5f, float(i / 8) - 2, 40))});
        Render(view);
        return renderer_->stats().triangles;
    };
    const long long full = 40 * static_cast<long long>(kinds[0]->TriangleCount());
    const long long first = frame();
    EXPECT_LT(first, full);      // some copies were made at once
    EXPECT_GT(first, full / 2);  // but not all of them
    long long previous = first, now = frame();
    for (int i = 0; i < 40 && now != previous; ++i) {
        previous = now;
        now = frame();
    }
    EXPECT_EQ(now, previous);  // steady once every copy is made
    EXPECT_LT(now, full / 4);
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
