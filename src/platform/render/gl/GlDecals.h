#pragma once
// Which of the frame's ground decals a draw can show. The mesh program paints decals in a loop over
// those it is given, and software GL works that loop's body out for every pixel of the draw whatever
// the test inside it says (a fifth of the frame for one decal); so each draw is given only the decals
// whose box (the painted square, `depth` above and below) meets one of its instances' bounding
// spheres, and most draws none. What is painted stays the same.
#include <cstdint>
#include <vector>

#include "platform/render/SceneView.h"
#include "platform/render/gl/GlDrawList.h"

namespace engine::gl {

constexpr int kMaxDecals = 8;

// Bit i is set when decals[i] (i < kMaxDecals) can paint one of the `count` instances from `first`
// of `gm`.
std::uint32_t DecalsTouching(const std::vector<GroundDecal>& decals, const GpuMesh& gm, const Instance* first,
                             int count);

// The largest scale among the instances' axes: the mesh's lengths times it bound the drawn ones.
float LargestScale(const Instance* first, int count);

}  // namespace engine::gl
