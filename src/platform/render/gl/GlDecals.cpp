/*
 * Tests decal boxes against the bounding spheres of drawn instances and returns the overlaps as a
 * bit mask. Both functions take scale from the column lengths of an instance's matrix; the overlap
 * test may keep a decal that just misses, but does not drop one whose box meets a tested sphere.
 */
#include "platform/render/gl/GlDecals.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

float AxisLength(const Instance& inst, int axis) {
    const float* c = inst.m + axis * 4;
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

}  // namespace

float LargestScale(const Instance* first, int count) {
    float scale = 0;
    for (int k = 0; k < count; ++k)
        for (int axis = 0; axis < 3; ++axis) scale = std::max(scale, AxisLength(first[k], axis));
    return scale;
}

std::uint32_t DecalsTouching(const std::vector<GroundDecal>& decals, const GpuMesh& gm, const Instance* first,
                             int count) {
    const int n = std::min<int>(kMaxDecals, static_cast<int>(decals.size()));
    if (n == 0) return 0;
    std::uint32_t touched = 0;
    // One bit per decal considered: n = 3 gives 7, and reaching it ends the scan early.
    const std::uint32_t all = (1u << n) - 1;
    for (int k = 0; k < count && touched != all; ++k) {
        const float* m = first[k].m;
        const glm::vec3 c(m[0] * gm.center.x + m[4] * gm.center.y + m[8] * gm.center.z + m[12],
                          m[1] * gm.center.x + m[5] * gm.center.y + m[9] * gm.center.z + m[13],
                          m[2] * gm.center.x + m[6] * gm.center.y + m[10] * gm.center.z + m[14]);
        const float r =
            gm.radius * std::max({AxisLength(first[k], 0), AxisLength(first[k], 1), AxisLength(first[k], 2)});
        for (int i = 0; i < n; ++i) {
            const GroundDecal& d = decals[i];
            // Widening the square by r can only add decals: size 2 and r 0.5 accept centre offsets
            // under 2.5 on x and z.
            const float half = std::max(d.orthographicSize, 1e-3f) + r;
            if (std::abs(c.x - d.position.x) < half && std::abs(c.z - d.position.z) < half &&
                std::abs(c.y - d.position.y) < d.depth + r)
                touched |= 1u << i;
        }
    }
    return touched;
}

}  // namespace engine::gl
