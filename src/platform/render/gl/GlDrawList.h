#pragma once
// The frame's draw list of the GL backend: what is drawn and in which order, decided before any draw
// call (culling, level of detail, instanced grouping, sorting), so the submitting code only walks it.
//
// Order: the opaque and cutout groups (by render queue, then nearest group first so hidden pixels fail
// the depth test before they are shaded), the outline hulls, then the fades and transparents farthest
// first. Every instance of the frame lies in one array in that order, uploaded once.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/MeshLod.h"

namespace engine {
class Material;
class Mesh;
struct SceneView;
}  // namespace engine

namespace engine::gl {

// The GPU copy of a mesh.
struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    std::uint32_t version = 0;
    std::uint64_t lastFrame = 0;
    glm::vec3 center{0};
    float radius = 0;
    float longestEdge = 0;  // of its triangles, in mesh units
    // The far-instance copies (MeshLod::Coarse, index = level), each made once per version of the mesh
    // when first needed; null when that level would not help.
    std::shared_ptr<Mesh> coarse[MeshLod::kLevels];
    bool coarseBuilt[MeshLod::kLevels] = {};
};

// One instance as the vertex shader reads it: the model matrix and the tint.
struct Instance {
    float m[16];
    float tint[4];
};

// What lets instances share one instanced draw: the mesh, the render state, and the material itself
// only when the shader reads material values beyond the colour.
struct GroupKey {
    std::uint64_t mesh;
    const Material* material;
    std::uint32_t stateBits;
    int queue;
    bool operator==(const GroupKey& o) const {
        return mesh == o.mesh && material == o.material && stateBits == o.stateBits && queue == o.queue;
    }
};

struct DrawList {
    // Instances that share one instanced draw (same mesh and render state).
    struct Group {
        GpuMesh* gm;
        const Material* material;
        std::size_t first;  // into instances
        int count;
    };
    struct Outline {
        GpuMesh* gm;
        float width;
        glm::vec4 color;
        std::size_t instance;
    };
    struct Single {
        GpuMesh* gm;
        const Material* material;
        std::size_t instance;
    };
    std::vector<Group> groups;
    std::vector<Outline> outlines;
    std::vector<Single> sorted;
    std::vector<Instance> instances;

    // BuildDrawList's working arrays, kept so that a steady scene allocates nothing per frame.
    struct Scratch {
        struct Group {
            GroupKey key;
            GpuMesh* gm;
            const Material* material;
            float nearest;
            int count;
            std::size_t next;  // where its next instance goes
        };
        struct Slot {
            std::uint64_t frame = 0;
            std::uint32_t group = 0;
        };
        struct Outlined {
            GpuMesh* gm;
            float width;
            glm::vec4 color;
            Instance inst;
        };
        struct Sorted {
            float distance;
            GpuMesh* gm;
            const Material* material;
            Instance inst;
        };
        std::vector<Group> groups;
        std::vector<std::uint32_t> order;
        std::vector<Slot> table;
        std::uint64_t frame = 0;
        std::vector<std::pair<std::uint32_t, Instance>> grouped;
        std::vector<Outlined> outlines;
        std::vector<Sorted> sorted;
    } scratch;
};

// Gives the GPU copy of a mesh, uploading it when new or changed; null when it has nothing to draw.
using MeshUploader = std::function<GpuMesh*(const Mesh&)>;

// Fills `out` with what `view` shows through `viewProj` on a scene picture `sceneRows` pixels tall.
void BuildDrawList(const SceneView& view, const glm::mat4& viewProj, int sceneRows,
                   const MeshUploader& upload, DrawList& out);

}  // namespace engine::gl
