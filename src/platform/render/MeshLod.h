#pragma once
// Level of detail for far instances: a coarse copy of a dense mesh, and the projected sizes at which
// the renderer switches to it or leaves a part out.
//
// Contract
// - Coarse(mesh, level) merges the vertices that fall in one cell of a grid laid over the mesh's
//   bounds (kLevelCells[level] cells along each axis), keeping vertices apart where their colour or the main
//   direction of their normal differs, so colour bands and hard edges survive. Triangles that
//   collapse are dropped. Deterministic: the same mesh always gives the same coarse mesh.
// - Returns null when the mesh is too small to be worth it (fewer than kMinTriangles) or the grid
//   would not take at least a third of its triangles away; the renderer then draws the mesh itself.
// - Projected sizes are radii in drawable pixels of the mesh's bounding sphere.
#include <memory>

#include "platform/render/Mesh.h"

namespace engine::MeshLod {

inline constexpr int kMinTriangles = 64;
// Two coarse levels (1 and 2; level 0 is the mesh itself): grid cells per axis, and the projected
// radius below which an instance draws that level (a blob under ~48 pixels across shows no facets
// either way; under ~24 pixels only its outline and shading are seen).
inline constexpr int kLevels = 3;
inline constexpr int kLevelCells[kLevels] = {0, 4, 2};
inline constexpr float kLevelBelowPixels[kLevels] = {0, 24.0f, 12.0f};
// Below this projected radius (about 1.5 pixels across) a part is left out: eyes, claws and ears of
// far creatures cover less than a pixel's worth of coverage.
inline constexpr float kSkipBelowPixels = 0.75f;

// `level` is 1 or 2.
std::shared_ptr<Mesh> Coarse(const Mesh& mesh, int level);
// The level an instance of that projected radius draws (0 full detail).
int LevelFor(float pixels);

// Pixels one world unit covers at `distance` for a vertical field of view (degrees) and height.
float PixelsPerUnit(float distance, float fieldOfViewDegrees, int heightPixels);

}  // namespace engine::MeshLod
