#pragma once
// A creature model while ModelBuilder puts it together: the plan, the parts added so far, the rig
// and the body's measurements the limbs attach to. The body and head are built in ModelBuilder.cpp,
// the limbs (legs, arms, tails, wings, side fins) in LimbBuilder.cpp and eggs in EggBuilder.cpp.
//
// Attachment rule: every part hangs at a pivot that lies inside the solid it grows from (Inside()
// pulls a wanted place in), and its own mesh reaches back over that pivot, so no pose that turns a
// part about its pivot can open a gap at the joint.
#include <memory>
#include <string>
#include <vector>

#include "content/models/BodyPlan.h"
#include "content/models/CreatureFeatures.h"
#include "content/models/CreatureRig.h"
#include "platform/render/Model.h"

struct ModelDraft {
    explicit ModelDraft(const BodyPlan& plan) : p(plan) {}

    const BodyPlan& p;
    engine::Model model;
    CreatureRig rig;
    float bodyY = 0;  // body centre above the ground
    float hipY = 0;   // hips below the body centre (negative), before they are pulled inside
    features::Ellipse bodyShape;
    std::vector<float> spineRadius;  // a serpent's segment radius at each spine part's pivot

    using MeshPtr = std::shared_ptr<engine::Mesh>;
    static MeshPtr NewMesh() { return std::make_shared<engine::Mesh>(); }
    int Add(std::string name, int parent, glm::vec3 pivot, MeshPtr mesh, int material = 0) {
        if (mesh && mesh->positions.empty()) mesh = nullptr;
        return model.AddPart(std::move(name), parent, pivot, std::move(mesh), material);
    }
    // A glowing (unlit) companion part at the same place, when it has anything in it.
    void AddGlow(const std::string& name, int parent, const MeshPtr& glow) {
        if (!glow->positions.empty()) Add(name, parent, glm::vec3(0), glow, 1);
    }
    float LegLength() const { return p.legs.count > 0 ? p.legs.length : 0; }
    bool BentLegs() const { return p.kind == BodyKind::Crab || p.kind == BodyKind::Insect; }
};

// `at` pulled towards the ellipsoid's centre until it lies within `depth` of the way out (1 is the
// surface), so a part hung there starts inside it.
glm::vec3 Inside(const features::Ellipse& e, glm::vec3 at, float depth = 0.8f);
glm::vec4 Darker(glm::vec4 c, float f);

namespace limbs {
void Legs(ModelDraft& d);
void Arms(ModelDraft& d);
void Tails(ModelDraft& d);
void Wings(ModelDraft& d);
void SideFins(ModelDraft& d);
}  // namespace limbs

void BuildEggModel(ModelDraft& d);
