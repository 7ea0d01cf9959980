#pragma once
// What a navigation mesh is built from: terrain heightfields, static obstacle boxes and triangle meshes,
// plus the build settings. Plain data; the scene builder fills it, NavMesh::Build consumes it.
//
// Units: world units (metres) and degrees. Y is up. Nothing here is in voxels; the builder converts.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

namespace engine {

// A regular grid of height samples: sample (x, z) sits at origin + (x * cellSize, height,
// z * cellSizeZ). heights holds width * depth values, row by row along x (index z * width + x), the
// layout of the physics terrain collider. Walkable where the slope allows it; a flat arena is a
// terrain with equal heights.
struct NavTerrain {
    glm::vec3 origin{0.0f};
    int width = 0;           // samples along x (at least 2)
    int depth = 0;           // samples along z (at least 2)
    float cellSize = 1.0f;   // spacing along x
    float cellSizeZ = 0.0f;  // spacing along z; 0: the same as along x
    std::vector<float> heights;
    // A cell triangle with a corner below this height (world y) is not walkable: water too deep to
    // wade, a sea floor, a pit. The lowest float: every height walks.
    float minWalkableHeight = -std::numeric_limits<float>::max();

    float spacingZ() const { return cellSizeZ > 0.0f ? cellSizeZ : cellSize; }
    float HeightAt(int x, int z) const { return origin.y + heights[static_cast<size_t>(z) * width + x]; }
};

// An oriented box (rock, wall, tree trunk). Agents walk around it; its top is walkable only when
// `walkableTop` is set (a platform), and then only where the slope and the agent's climb allow it.
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool walkableTop = false;
};

// Arbitrary triangles (indices into vertices, three per triangle). Walkable surfaces among them are
// found by slope; with `walkable` false the mesh only blocks.
struct NavTriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    bool walkable = true;
};

struct NavGeometry {
    std::vector<NavTerrain> terrains;
    std::vector<NavBox> boxes;
    std::vector<NavTriangleMesh> meshes;
};

// Build settings in world units. The agent values describe the agent the mesh is baked for: every
// agent walks the same mesh (larger agents keep to it too, they just avoid each other by their own
// radius).
struct NavBuildSettings {
    float cellSize = 0.3f;        // horizontal voxel size
    float cellHeight = 0.1f;      // vertical voxel size
    float agentHeight = 2.0f;     // clearance needed above a walkable surface
    float agentRadius = 0.5f;     // walls are kept this far from the mesh edge
    float agentMaxClimb = 0.9f;   // steps up or down this high are walkable
    float agentMaxSlope = 45.0f;  // degrees
    // Tile edge length. Small tiles keep polygons small, and the crowd looks up an agent's height
    // among its polygon's detail triangles every step: 16-unit tiles run a 250-agent crowd in about
    // half the time of 64-unit tiles (and bake faster).
    float tileSize = 16.0f;
    float regionMinSize = 8.0f;  // islands smaller than this (in cells, squared) are dropped
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;          // in cells
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 2.0f;  // in cell heights
};

// A 64-bit hash of the geometry and the settings: the key of the on-disk cache. Any change of input
// that could change the mesh changes the hash.
std::uint64_t HashNavInput(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace engine
