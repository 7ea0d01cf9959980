/*
 * Stores a model as a flat list of named parts, each posed relative to its parent or to the root.
 * AddPart() accepts only parents already in the list, so parents come before children.
 * ComputeMatrices() relies on that order to finish in one forward pass.
 */
#include "platform/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace engine {

int Model::AddPart(std::string name, int parent, glm::vec3 pivot, std::shared_ptr<Mesh> mesh, int material) {
    // With 3 parts present, -1 to 2 are valid and the new part becomes 3.
    if (parent < -1 || parent >= static_cast<int>(parts.size()))
        throw std::invalid_argument("model part \"" + name + "\": parent index out of range");
    ModelPart p;
    p.name = std::move(name);
    p.parent = parent;
    p.pivot = pivot;
    p.mesh = std::move(mesh);
    p.material = material;
    parts.push_back(std::move(p));
    return static_cast<int>(parts.size()) - 1;
}

int Model::Find(std::string_view name) const {
    // If names repeat, the earliest part wins.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

ModelPart* Model::Part(std::string_view name) {
    const int i = Find(name);
    return i < 0 ? nullptr : &parts[i];
}

void Model::ResetPose() {
    for (auto& p : parts) {
        p.poseOffset = glm::vec3(0);
        p.poseRotation = glm::quat(1, 0, 0, 0);
        p.poseScale = glm::vec3(1);
    }
}

void Model::InstantiateMaterials() {
    for (auto& m : materials)
        if (m) m = m->Clone();
}

void Model::ComputeMatrices(const glm::mat4& root, std::vector<glm::mat4>& out) const {
    out.resize(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const ModelPart& p = parts[i];
        const glm::mat4& parent = p.parent < 0 ? root : out[p.parent];
        // Scale applies first, then rotation about the pivot, then the move into the parent's
        // space; children inherit all three through `out`.
        glm::mat4 m = glm::translate(parent, p.pivot + p.poseOffset) * glm::mat4_cast(p.poseRotation);
        out[i] = glm::scale(m, p.poseScale);
    }
}

}  // namespace engine
