#include "platform/render/gl/GlDrawList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/DisplaySettings.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SceneView.h"

namespace engine::gl {
namespace {

// Frustum planes (normalised, pointing inwards) from a view-projection matrix.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool Sees(glm::vec3 c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

struct GroupKeyHash {
    std::size_t operator()(const GroupKey& k) const {
        std::size_t h = std::hash<std::uint64_t>()(k.mesh);
        h ^= std::hash<const void*>()(k.material) + 0x9e3779b9 + (h << 6) + (h >> 2);
        h ^= std::hash<std::uint64_t>()((std::uint64_t(k.stateBits) << 32) | std::uint32_t(k.queue)) +
             (h << 6);
        return h;
    }
};

std::uint32_t StateBits(const RenderState& s) {
    return std::uint32_t(s.shader) | (std::uint32_t(s.srcBlend) << 4) | (std::uint32_t(s.dstBlend) << 8) |
           (std::uint32_t(s.zWrite) << 12) | (std::uint32_t(s.alphaTest) << 13) |
           (std::uint32_t(s.premultiply) << 14);
}

Instance MakeInstance(const glm::mat4& m, glm::vec4 tint) {
    Instance inst;
    std::memcpy(inst.m, glm::value_ptr(m), sizeof inst.m);
    inst.tint[0] = tint.r;
    inst.tint[1] = tint.g;
    inst.tint[2] = tint.b;
    inst.tint[3] = tint.a;
    return inst;
}

// Source triangles made into coarse copies per frame at most (a millisecond or two of work).
constexpr std::size_t kCoarseTrianglesPerFrame = 3000;

const Material& DefaultMaterial() {
    static Material m("Standard");
    return m;
}

}  // namespace

void BuildDrawList(const SceneView& view, const glm::mat4& viewProj, int sceneRows,
                   const MeshUploader& upload, DrawList& out) {
    const Frustum frustum(viewProj);
    const float fov = view.camera.fieldOfView;
    DrawList::Scratch& k = out.scratch;
    k.groups.clear();
    k.grouped.clear();
    k.outlines.clear();
    k.sorted.clear();
    ++k.frame;
    // Open addressing over the frame's group keys, at most half full; a slot is empty unless it was
    // written this frame.
    const std::size_t want = std::max<std::size_t>(64, std::bit_ceil(view.items.size() * 2));
    if (k.table.size() < want) k.table.assign(want, {});
    const std::size_t mask = k.table.size() - 1;
    std::size_t coarseBudget = kCoarseTrianglesPerFrame;
    for (const DrawItem& item : view.items) {
        if (!item.mesh) continue;
        GpuMesh* gm = upload(*item.mesh);
        if (!gm) continue;
        const glm::vec3 c = glm::vec3(item.model * glm::vec4(gm->center, 1));
        const float s =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        if (!frustum.Sees(c, gm->radius * s + item.outlineWidth)) continue;
        const float distance = glm::length(c - view.camera.position);
        const Mesh* mesh = item.mesh;
        if (item.outlineWidth <= 0 && item.mesh->allowLod && distance > gm->radius * s) {
            // Far parts: tiny ones are left out, dense ones drawn from their coarse copy. Outlined
            // items keep full detail so the hull matches the body.
            const float pixels = gm->radius * s * MeshLod::PixelsPerUnit(distance, fov, sceneRows) *
                                 DisplaySettings::LodScale();
            if (pixels < MeshLod::kSkipBelowPixels) continue;
            if (const int level = MeshLod::LevelFor(pixels); level > 0) {
                // Copies are made when first needed, a few a frame so that a crowd coming into view
                // does not stall one frame; until its copy is made an instance draws the next finer one.
                const std::size_t cost = item.mesh->TriangleCount();
                if (!gm->coarseBuilt[level] &&
                    (cost <= coarseBudget || coarseBudget == kCoarseTrianglesPerFrame)) {
                    coarseBudget -= std::min(cost, coarseBudget);
                    gm->coarse[level] = MeshLod::Coarse(*item.mesh, level);
                    gm->coarseBuilt[level] = true;
                }
                for (int l = level; l > 0; --l) {
                    if (!gm->coarseBuilt[l] || !gm->coarse[l]) continue;
                    if (GpuMesh* g = upload(*gm->coarse[l])) {
                        mesh = gm->coarse[l].get();
                        gm = g;
                    }
                    break;
                }
            }
        }
        const Material& mat = item.material ? *item.material : DefaultMaterial();
        const RenderState& st = mat.state();
        const Instance inst = MakeInstance(item.model, mat.color());
        if (item.outlineWidth > 0) k.outlines.push_back({gm, item.outlineWidth, item.outlineColor, inst});
        if (st.sorted) {
            k.sorted.push_back({distance, gm, &mat, inst});
            continue;
        }
        const bool ownUniforms = st.shader == ShaderKind::InnerGloss || st.alphaTest;
        const GroupKey key{mesh->id(), ownUniforms ? &mat : nullptr, StateBits(st), st.queue};
        std::size_t slot = GroupKeyHash()(key) & mask;
        while (k.table[slot].frame == k.frame && !(k.groups[k.table[slot].group].key == key))
            slot = (slot + 1) & mask;
        if (k.table[slot].frame != k.frame) {
            k.table[slot] = {k.frame, std::uint32_t(k.groups.size())};
            k.groups.push_back({key, gm, &mat, distance, 0, 0});
        }
        DrawList::Scratch::Group& group = k.groups[k.table[slot].group];
        ++group.count;
        group.nearest = std::min(group.nearest, distance);
        k.grouped.push_back({k.table[slot].group, inst});
    }
    // Queues in order; inside a queue by the distance of the nearest instance's centre, nearest
    // first, so hidden pixels fail the depth test before they are shaded. The terrain's centre is
    // far away, so it goes after the creatures standing on it.
    k.order.resize(k.groups.size());
    for (std::uint32_t i = 0; i < k.order.size(); ++i) k.order[i] = i;
    std::stable_sort(k.order.begin(), k.order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const auto &ga = k.groups[a], &gb = k.groups[b];
        const int qa = ga.material->state().queue, qb = gb.material->state().queue;
        return qa != qb ? qa < qb : ga.nearest < gb.nearest;
    });
    std::sort(k.sorted.begin(), k.sorted.end(),
              [](const auto& a, const auto& b) { return a.distance > b.distance; });

    out.groups.clear();
    out.outlines.clear();
    out.sorted.clear();
    out.instances.resize(k.grouped.size());
    std::size_t next = 0;
    for (std::uint32_t i : k.order) {
        DrawList::Scratch::Group& g = k.groups[i];
        out.groups.push_back({g.gm, g.material, next, g.count});
        g.next = next;
        next += std::size_t(g.count);
    }
    // Each group's instances in the order the items came.
    for (const auto& [group, inst] : k.grouped) out.instances[k.groups[group].next++] = inst;
    for (const auto& o : k.outlines) {
        out.outlines.push_back({o.gm, o.width, o.color, out.instances.size()});
        out.instances.push_back(o.inst);
    }
    for (const auto& s : k.sorted) {
        out.sorted.push_back({s.gm, s.material, out.instances.size()});
        out.instances.push_back(s.inst);
    }
}

}  // namespace engine::gl
