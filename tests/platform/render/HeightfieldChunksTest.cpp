/*
 * Checks that a heightfield cut into chunk meshes is the same surface as its one whole mesh, and
 * that the renderer culls and draws those chunks separately. The first test needs no GL: it sets
 * BuildChunkMeshes against BuildMesh on random fields, pairing vertices by exact position and
 * comparing triangles as multisets. The GL tests render views through the shared fixture and judge
 * them by the instance and triangle counts in the renderer's stats, not by pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "GlFixture.h"
#include "platform/render/Heightfield.h"
#include "platform/render/Material.h"
#include "platform/render/MeshShapes.h"

namespace {

using Key = std::tuple<float, float, float>;
// Keys compare floats exactly, with no tolerance, so a border vertex that is off by the last bit
// counts as another point.
Key KeyOf(glm::vec3 p) { return {p.x, p.y, p.z}; }

engine::Heightfield RandomField(int width, int depth, unsigned seed) {
    engine::Heightfield field(width, depth, 1.5f, {-3, 1, 2});
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> h(-4, 9);
    for (int j = 0; j < depth; ++j)
        for (int i = 0; i < width; ++i) field.At(i, j) = h(rng);
    return field;
}

// Each triangle as its three corner positions, rotated so the smallest corner comes first (the
// winding is kept: a flipped triangle would not match).
std::multiset<std::array<Key, 3>> Triangles(const engine::Mesh& mesh) {
    std::multiset<std::array<Key, 3>> out;
    // Written as t + 2 < size so that an empty index list cannot wrap below zero.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::array<Key, 3> k{KeyOf(mesh.positions[mesh.indices[t]]),
                             KeyOf(mesh.positions[mesh.indices[t + 1]]),
                             KeyOf(mesh.positions[mesh.indices[t + 2]])};
        // Corners (B, C, A) become (A, B, C), the same entry as any other starting corner gives,
        // while the flipped (C, B, A) becomes (A, C, B) and stays different.
        std::rotate(k.begin(), std::min_element(k.begin(), k.end()), k.end());
        out.insert(k);
    }
    return out;
}

TEST(HeightfieldChunks, CoverTheWholeMeshAndShareTheirEdgeVerticesExactly) {
    // The expected chunk counts are cells divided by chunkCells, rounded up, with one cell fewer
    // than points: 10x7 points by 4 is 9x6 cells, so 3x2 chunks.
    struct Case {
        int width, depth, chunkCells, chunksX, chunksZ;
    };
    // Even splits, ragged last rows and columns, one chunk for all, one cell per chunk.
    const Case cases[] = {
        {9, 9, 4, 2, 2}, {10, 7, 4, 3, 2}, {5, 5, 16, 1, 1}, {4, 3, 1, 3, 2}, {2, 2, 3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.depth << " by " << c.chunkCells);
        const engine::Heightfield field = RandomField(c.width, c.depth, 7u + c.width);
        // Uses height, slope and position together, so a chunk that derived any of them
        // differently from the whole mesh would show other colours.
        const auto color = [](float h, float slope, glm::vec3 p) {
            return glm::vec4(h * 0.1f, slope, p.x, 1);
        };
        for (const bool customColor : {false, true}) {
            const auto whole = customColor ? field.BuildMesh(color) : field.BuildMesh();
            const auto chunks = customColor ? field.BuildChunkMeshes(c.chunkCells, color)
                                            : field.BuildChunkMeshes(c.chunkCells);
            EXPECT_EQ(field.ChunksX(c.chunkCells), c.chunksX);
            EXPECT_EQ(field.ChunksZ(c.chunkCells), c.chunksZ);
            ASSERT_EQ(chunks.size(), std::size_t(c.chunksX * c.chunksZ));
            EXPECT_TRUE(whole->allowLod);

            // Grid points differ in x or z, so no vertex overwrites another's entry here.
            std::map<Key, std::size_t> wholeVertex;
            for (std::size_t v = 0; v < whole->positions.size(); ++v)
                wholeVertex[KeyOf(whole->positions[v])] = v;
            std::multiset<std::array<Key, 3>> covered;
            std::map<Key, int> uses;  // how many chunks hold each grid point
            for (const auto& chunk : chunks) {
                // Chunks refuse coarse copies because neighbours simplified separately could stop
                // sharing their edge vertices and open cracks.
                EXPECT_FALSE(chunk->allowLod);
                ASSERT_EQ(chunk->normals.size(), chunk->positions.size());
                ASSERT_EQ(chunk->colors.size(), chunk->positions.size());
                for (std::size_t v = 0; v < chunk->positions.size(); ++v) {
                    const auto it = wholeVertex.find(KeyOf(chunk->positions[v]));
                    // Must be fatal: the lines below dereference the iterator.
                    ASSERT_NE(it, wholeVertex.end());
                    // Identical to the whole mesh's vertex, so identical to every neighbour's copy.
                    EXPECT_EQ(chunk->normals[v], whole->normals[it->second]);
                    EXPECT_EQ(chunk->colors[v], whole->colors[it->second]);
                    ++uses[it->first];
                }
                const auto tris = Triangles(*chunk);
                covered.insert(tris.begin(), tris.end());
            }
            // A multiset keeps duplicates, so a cell covered by two chunks fails just as a missing
            // one does.
            EXPECT_EQ(covered, Triangles(*whole)) << "every cell exactly once, same winding";
            // A grid point on a corner shared by four chunks is repeated four times.
            if (c.chunksX > 1 && c.chunksZ > 1) {
                // Vertices run row by row, so s * width + s is grid point (s, s), the first inner
                // chunk corner: index 44 for width 10 and chunks of 4.
                const int s = c.chunkCells;
                EXPECT_EQ(uses[KeyOf(whole->positions[std::size_t(s) * c.width + s])], 4);
            }
        }
    }
}

class HeightfieldChunksGl : public GlRenderTest {};

TEST_F(HeightfieldChunksGl, ACameraOverOneCornerDrawsOnlyTheChunksNearIt) {
    // 65 points make 64 cells a side, hence 8x8 chunks of 12 m, spanning x from -3 to 93 and z
    // from 2 to 98.
    const engine::Heightfield field = RandomField(65, 65, 3);
    const auto chunks = field.BuildChunkMeshes(8);
    ASSERT_EQ(chunks.size(), 64u);
    engine::Material ground;
    engine::SceneView view = BasicView();
    view.camera.farClipPlane = 400;
    // Items hold raw pointers, so chunks and ground must outlive every Render of this view.
    for (const auto& chunk : chunks) view.items.push_back({chunk.get(), &ground, glm::mat4(1)});
    // Looking straight down at the first corner from 20 m up.
    view.camera.position = {0, 20, 6};
    view.camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    Render(view);
    EXPECT_GT(renderer_->stats().instances, 0);
    EXPECT_LT(renderer_->stats().instances, 16) << "chunks away from the corner are culled";

    // From far above the middle every chunk is in view, each at full detail.
    view.camera.position = {45, 300, 50};
    Render(view);
    EXPECT_EQ(renderer_->stats().instances, 64);
    long long all = 0;
    for (const auto& chunk : chunks) all += static_cast<long long>(chunk->TriangleCount());
    // The sum over all chunks matches only if none was swapped for a coarse copy, even from 300 m
    // up.
    EXPECT_EQ(renderer_->stats().triangles, all);
}

TEST_F(HeightfieldChunksGl, AMeshThatForbidsCoarseCopiesIsDrawnWholeFarAway) {
    auto dense = engine::MeshShapes::Sphere(0.5f, 48, 32);
    engine::Material m;
    // The coarse case runs first on the same mesh, so the second pass also shows that clearing the
    // flag takes effect after a coarse draw.
    for (const bool allowLod : {true, false}) {
        SCOPED_TRACE(allowLod);
        dense->allowLod = allowLod;
        engine::SceneView view = BasicView();
        view.items.push_back({dense.get(), &m, glm::translate(glm::mat4(1), glm::vec3(0, 1, 40))});
        Render(view);
        EXPECT_EQ(renderer_->stats().instances, 1);
        if (allowLod)
            EXPECT_LT(renderer_->stats().triangles, static_cast<long long>(dense->TriangleCount()));
        else
            EXPECT_EQ(renderer_->stats().triangles, static_cast<long long>(dense->TriangleCount()));
    }
}

}  // namespace
