#pragma once
// A posed procedural model: a tree of named parts ("body", "head", "leg_fl", "tail_3"), each a mesh
// hung at a pivot of its parent, and the materials the parts use.
//
// Contract
// - parts are in parent-before-child order (AddPart enforces it); parent -1 is the model root.
// - A part's rest placement is `pivot` (in the parent's space); its mesh is modelled around its own
//   pivot. The pose (offset, rotation, scale) is applied at the pivot, on top of the rest placement,
//   and is written each frame by the pose hook (ModelRenderer); ResetPose() clears it.
// - Part matrix = parent matrix * translate(pivot + poseOffset) * rotate(poseRotation) * scale(poseScale).
// - Copying a Model copies the parts and shares the meshes and materials (cheap): one Model per
//   creature, built from meshes cached per kind, batches well. Materials are shared the same way
//   until InstantiateMaterials() gives this copy its own.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorPose.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

struct ModelPart {
    std::string name;
    int parent = -1;
    glm::vec3 pivot{0};
    std::shared_ptr<Mesh> mesh;  // may be null (a pure joint)
    int material = 0;            // index into Model::materials
    bool visible = true;
    glm::vec3 poseOffset{0};
    glm::quat poseRotation{1, 0, 0, 0};
    glm::vec3 poseScale{1};
};

// What the pose hook is given each frame: the animation controller's pose (state, time, speed, the
// state being faded out of and the parameters), one type shared with the animation module.
using PoseInput = AnimatorPose;

class Model {
  public:
    std::vector<ModelPart> parts;
    std::vector<std::shared_ptr<Material>> materials;

    // Returns the new part's index; `parent` must be an existing index or -1.
    int AddPart(std::string name, int parent, glm::vec3 pivot, std::shared_ptr<Mesh> mesh, int material = 0);
    // Index of the first part with that name, or -1.
    int Find(std::string_view name) const;
    ModelPart* Part(std::string_view name);
    void ResetPose();
    // Replaces every material with a private copy (for per-creature fades and flashes).
    void InstantiateMaterials();
    // World matrices of all parts, in part order, for the model placed at `root`.
    void ComputeMatrices(const glm::mat4& root, std::vector<glm::mat4>& out) const;
};

}  // namespace engine
