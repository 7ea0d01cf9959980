#include "platform/render/gl/GlDrawList.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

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

// Opaque groups: everything that can share one instanced draw.
struct GroupKey {
    std::uint64_t mesh;
    const Material* material;  // only when the shader reads material values beyond the colour
    std::uint32_t stateBits;
    int queue;
    bool operator==(const GroupKey& o) const {
        return mesh == o.mesh && material == o.material && stateBits == o.stateBits && queue == o.queue;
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

const Material& DefaultMaterial() {
    static Material m("Standard");
    return m;
}

}  // namespace

void BuildDrawList(const SceneView& view, const glm::mat4& viewProj, int sceneRows,
                   const MeshUploader& upload, DrawList& out) {
    const Frustum frustum(viewProj);
    const float fov = view.camera.fieldOfView;
    struct Group {
        GpuMesh* gm;
        const Material* material;
        std::vector<Instance> instances;
        float nearest;
    };
    std::unordered_map<GroupKey, std::size_t, GroupKeyHash> groupIndex;
    std::vector<Group> groups;
    struct Outline {
        GpuMesh* gm;
        float width;
        glm::vec4 color;
        Instance inst;
    };
    std::vector<Outline> outlines;
    struct Sorted {
        float distance;
        GpuMesh* gm;
        const Material* material;
        Instance inst;
    };
    std::vector<Sorted> sorted;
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
                if (!gm->coarseBuilt[level]) {
                    gm->coarse[level] = MeshLod::Coarse(*item.mesh, level);
                    gm->coarseBuilt[level] = true;
                }
                if (const auto& coarse = gm->coarse[level]) {
                    if (GpuMesh* g = upload(*coarse)) {
                        mesh = coarse.get();
                        gm = g;
                    }
                }
            }
        }
        const Material& mat = item.material ? *item.material : DefaultMaterial();
        const RenderState& st = mat.state();
        const Instance inst = MakeInstance(item.model, mat.color());
        if (item.outlineWidth > 0) outlines.push_back({gm, item.outlineWidth, item.outlineColor, inst});
        if (st.sorted) {
            sorted.push_back({distance, gm, &mat, inst});
            continue;
        }
        const bool ownUniforms = st.shader == ShaderKind::InnerGloss || st.alphaTest;
        const GroupKey key{mesh->id(), ownUniforms ? &mat : nullptr, StateBits(st), st.queue};
        auto [it, fresh] = groupIndex.try_emplace(key, groups.size());
        if (fresh) groups.push_back({gm, &mat, {}, distance});
        Group& group = groups[it->second];
        group.instances.push_back(inst);
        group.nearest = std::min(group.nearest, distance);
    }
    // Queues in order; inside a queue by the distance of the nearest instance's centre, nearest
    // first, so hidden pixels fail the depth test before they are shaded. The terrain's centre is
    // far away, so it goes after the creatures standing on it.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        const int qa = a.material->state().queue, qb = b.material->state().queue;
        return qa != qb ? qa < qb : a.nearest < b.nearest;
    });
    std::sort(sorted.begin(), sorted.end(),
              [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });

    out.groups.clear();
    out.outlines.clear();
    out.sorted.clear();
    out.instances.clear();
    for (const Group& g : groups) {
        out.groups.push_back({g.gm, g.material, out.instances.size(), static_cast<int>(g.instances.size())});
        out.instances.insert(out.instances.end(), g.instances.begin(), g.instances.end());
    }
    for (const Outline& o : outlines) {
        out.outlines.push_back({o.gm, o.width, o.color, out.instances.size()});
        out.instances.push_back(o.inst);
    }
    for (const Sorted& s : sorted) {
        out.sorted.push_back({s.gm, s.material, out.instances.size()});
        out.instances.push_back(s.inst);
    }
}

}  // namespace engine::gl
