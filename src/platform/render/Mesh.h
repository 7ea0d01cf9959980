#pragma once
// A triangle mesh with per-vertex normals and colours, in the object's local space.
//
// Contract
// - positions, normals and colors have one entry per vertex (colors may be empty: white); indices
//   hold three entries per triangle.
// - Front faces: the normal cross(b - a, c - a) of a triangle (a, b, c) points out of the surface;
//   back faces are culled.
// - After changing the arrays call MarkChanged() so the GPU copy is refreshed at the next draw.
// - Meshes are shared (std::shared_ptr): renderers that draw the same Mesh object with the same
//   render state are drawn in one instanced call, so build a mesh once per kind and reuse it.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Mesh {
  public:
    Mesh();
    // A copy is a mesh of its own (a new id), so changing it never shows on the original's GPU copy;
    // assigning new contents counts as a change.
    Mesh(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other) noexcept;
    ~Mesh();
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;  // linear 0..1 RGBA
    std::vector<std::uint32_t> indices;
    // False: always drawn at full detail, never swapped for a coarse copy nor left out when tiny far
    // away (terrain chunks, whose borders must meet their neighbours'). Copied with the contents.
    bool allowLod = true;

    // Unique for the life of the process; never reused.
    std::uint64_t id() const { return _id; }
    std::uint32_t version() const { return _version; }
    void MarkChanged() { ++_version; }

    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    // Appends another mesh transformed by `transform` (normals by its rotation part), tinted by `tint`.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1), glm::vec4 tint = glm::vec4(1));
    // Axis-aligned bounds of the positions ({0,0,0} both when empty).
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // The ids of meshes destroyed since the last call, while release tracking is on (a renderer
    // holding GPU copies turns it on and frees those copies at once, not when they have gone
    // undrawn for a while: a scene change would otherwise keep the old scene's copies). Any thread.
    static void TrackReleases(bool on);
    static std::vector<std::uint64_t> TakeReleased();

  private:
    std::uint64_t _id;
    std::uint32_t _version = 0;
};

}  // namespace engine
