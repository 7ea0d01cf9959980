#pragma once
// Level of detail for far instances: a coarse copy of a dense mesh, and the projected sizes at which
// the renderer switches to it or leaves a part out.
//
// Contract
// - Coarse(mesh, level) collapses edges, cheapest first, moving each corner onto a neighbouring
//   vertex of the mesh (so the copy's vertices, normals and colours are the mesh's own: colour bands,
//   hard edges and smooth shading survive), until the next collapse would move the surface by more
//   than the level's tolerance (a fraction of the mesh's bounding radius) and the copy is within the
//   level's triangle cap; open borders are held in place. Deterministic: the same mesh always gives the
//   same coarse mesh.
// - Returns null when the mesh is too small to be worth it (fewer than kMinTriangles) or the level
//   would not take at least a third of its triangles away; the renderer then draws the mesh itself.
// - Projected sizes are radii in drawable pixels of the mesh's bounding sphere.
#include <memory>

#include "platform/render/Mesh.h"

namespace engine::MeshLod {

// A creature's leg (a capped tube of 28 triangles) is worth a coarse copy once it is a few pixels long.
inline constexpr int kMinTriangles = 24;
// Four coarse levels (1 to 4; level 0 is the mesh itself): the projected radius below which an
// instance draws that level, how far (times the bounding radius) the level's surface may stray from
// the mesh's, about a pixel at the size it is drawn at, and the most triangles it keeps when a
// smooth surface would allow more (under ~24 pixels across a part shows its outline and shading,
// not its facets; under ~6 only a blob of its colour).
inline constexpr int kLevels = 5;
inline constexpr float kLevelBelowPixels[kLevels] = {0, 24.0f, 12.0f, 6.0f, 3.0f};
inline constexpr float kLevelTolerance[kLevels] = {0, 0.05f, 0.07f, 0.12f, 0.25f};
inline constexpr int kLevelCap[kLevels] = {0, 1 << 20, 64, 20, 8};
// Below this projected radius (about 1.5 pixels across) a part is left out: eyes, claws and ears of
// far creatures cover less than a pixel's worth of coverage.
inline constexpr float kSkipBelowPixels = 0.75f;

// `level` is 1 to kLevels - 1.
std::shared_ptr<Mesh> Coarse(const Mesh& mesh, int level);
// The level an instance of that projected radius draws (0 full detail).
int LevelFor(float pixels);

// Pixels one world unit covers at `distance` for a vertical field of view (degrees) and height.
float PixelsPerUnit(float distance, float fieldOfViewDegrees, int heightPixels);

}  // namespace engine::MeshLod
