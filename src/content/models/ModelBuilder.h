#pragma once
// Builds the procedural model of a body plan: an engine::Model whose parts ("root", "body", "head",
// "jaw", "leg_l0", "leg_r0", "arm_l", "tail_0", "tail_3_1", "wing_l0", "fin_l0", "snake_2", ...) hang
// at pivots in parent-before-child order, plus the rig that tells the pose functions where they are.
//
// Materials: 0 is the lit body material ("Standard"; "Custom/InnerGloss" with a soft rim of the
// plan's glow colour for grand creatures), 1 is the unlit glow of eyes, horns and flames.
// Meshes are built once per plan and shared by every copy (CachedModel); the model stands on y = 0,
// faces +z and is already scaled by the plan's size.
#include <memory>

#include "content/models/BodyPlan.h"
#include "content/models/CreatureRig.h"
#include "platform/render/Model.h"

struct BuiltModel {
    engine::Model model;
    CreatureRig rig;
};

class ModelBuilder {
  public:
    ModelBuilder() = delete;
    static BuiltModel Build(const BodyPlan& plan);
    // The model of the plan named like `plan`, built on first use and kept for the process.
    static const BuiltModel& Cached(const BodyPlan& plan);
    static void ClearCache();
};
