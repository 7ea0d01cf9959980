// Pose functions: gaits move paired legs in opposite phase, every state keeps every part finite and
// attached, and the big motions (bite, fall, flap) move the parts they are about.
#include <gtest/gtest.h>

#include <cmath>

#include "content/models/BodyPlans.h"
#include "content/models/CreaturePose.h"
#include "content/models/ModelBuilder.h"

namespace {

// Poses creature models and measures the result, either as the local rotation or offset that
// PoseCreature leaves on a part, or as the part's place after ComputeMatrices has combined the
// hierarchy. Most checks go through Posed, which builds a fresh model, so two poses can be
// compared without one disturbing the other. Parts are reached through the indices in the rig,
// which belong to the model built with it. Angles are compared in degrees.
float PitchOf(const engine::ModelPart& p) {
    // A quaternion stores half the angle: a pure 30 degree turn about x has x = sin 15 and w = cos
    // 15, so doubling the atan2 gives back 30.
    return glm::degrees(2 * std::atan2(p.poseRotation.x, p.poseRotation.w));
}
// The same for the turn about y. The result is not wrapped to 180: the negated quaternion, though
// the same rotation, would read -330 instead of 30.
float YawOf(const engine::ModelPart& p) {
    return glm::degrees(2 * std::atan2(p.poseRotation.y, p.poseRotation.w));
}

// The name must have a plan, as the result of Find is dereferenced unchecked. The frame's blend
// fields keep their defaults.
BuiltModel Posed(const char* name, const char* state, float t, float speed = 0) {
    BuiltModel b = ModelBuilder::Build(*BodyPlans::Find(name));
    PoseFrame f;
    f.state = state;
    f.normalizedTime = t;
    f.speed = speed;
    PoseCreature(b.model, b.rig, f);
    return b;
}

// Side is -1 for left and 1 for right; rows count from 0 at the front. The pointer refers into
// rig.legs, so the rig must outlive it; null means there is no such leg.
const LegRig* Leg(const CreatureRig& rig, int side, int row) {
    for (const LegRig& l : rig.legs)
        if (l.side == side && l.row == row) return &l;
    return nullptr;
}

TEST(CreaturePose, WalkingSwingsTheLegsOfAPairInOppositePhase) {
    for (const char* name : {"爪蛙", "九尾", "玄武"}) {
        for (float t : {0.2f, 0.3f, 0.7f}) {
            const BuiltModel b = Posed(name, "Walk_1", t);
            const LegRig *fl = Leg(b.rig, -1, 0), *fr = Leg(b.rig, 1, 0), *bl = Leg(b.rig, -1, 1);
            ASSERT_TRUE(fl && fr && bl) << name;
            const float a = PitchOf(b.model.parts[fl->part]), c = PitchOf(b.model.parts[fr->part]);
            // Without this, two legs hanging still at 0 would pass as being in opposite phase.
            EXPECT_GT(std::abs(a), 5) << name << " at " << t;
            // With the left leg at 20 degrees, the right must lie within half a degree of -20.
            EXPECT_NEAR(a, -c, 0.5f) << name << " at " << t;
            // Diagonal legs move together (a trot): front-left with back-right.
            EXPECT_NEAR(PitchOf(b.model.parts[bl->part]), c, 0.5f) << name;
        }
    }
}

TEST(CreaturePose, CrabLegsSwingSidewaysInATripodAndTheBlendTreeWalksByItsSpeed) {
    const BuiltModel crab = Posed("螃蟹", "Walk_1", 0.25f);
    const LegRig *l0 = Leg(crab.rig, -1, 0), *r0 = Leg(crab.rig, 1, 0), *l1 = Leg(crab.rig, -1, 1);
    ASSERT_TRUE(l0 && r0 && l1);
    EXPECT_TRUE(l0->bent);
    EXPECT_NEAR(YawOf(crab.model.parts[l0->part]), -YawOf(crab.model.parts[r0->part]), 0.5f);
    // The second left leg goes with the first right one, against the first left one, so neighbours
    // on a side alternate.
    EXPECT_NEAR(YawOf(crab.model.parts[l1->part]), YawOf(crab.model.parts[r0->part]), 0.5f);
    EXPECT_GT(std::abs(YawOf(crab.model.parts[l0->part])), 5);

    const BuiltModel still = Posed("九尾", "Blend Tree", 0.25f, 0);
    const BuiltModel moving = Posed("九尾", "Blend Tree", 0.25f, 6);
    // Both models come from the same plan, so one part index serves for both.
    const int leg = Leg(still.rig, -1, 0)->part;
    EXPECT_LT(std::abs(PitchOf(still.model.parts[leg])), 1);
    EXPECT_GT(std::abs(PitchOf(moving.model.parts[leg])), 20);
}

TEST(CreaturePose, EveryStateOfEveryCreatureKeepsItsPartsFiniteAndNear) {
    const char* states[] = {"Idle_1",  "Idle_02", "Walk_1", "Run_1", "Blend Tree", "Fly_01",
                            "TakeOff", "Land",    "Atk_1",  "Atk_2", "Hurt",       "Die",
                            "Dizzy",   "Skill",   "Bellow", "Hatch", "NoSuchState"};
    for (const BodyPlan& plan : BodyPlans::All()) {
        BuiltModel b = ModelBuilder::Build(plan);
        std::vector<glm::mat4> rest, posed;
        // Taken before the first pose, as the reference for the distances below. The same model is
        // then posed again and again, so a pose left over from an earlier state would count as
        // well.
        b.model.ComputeMatrices(glm::mat4(1), rest);
        // The limit grows with the creature: a largest dimension of 2 at size 0.5 allows 4 * 2 *
        // 0.5 = 4. The 1.0 keeps it from shrinking too far for small plans.
        const float reach =
            4 * std::max({plan.body.length, plan.body.height, plan.tail.length, plan.wings.span, 1.0f}) *
            plan.size;
        for (const char* s : states)
            for (float t : {0.0f, 0.37f, 0.5f, 1.0f, 2.6f}) {
                PoseFrame f;
                f.state = s;
                f.normalizedTime = t;
                f.speed = 3;
                // Each state is also blended with a walk at weight 0.6, so the mixing of two poses
                // is covered, including for a state name no creature knows.
                f.previous = "Walk_1";
                f.previousTime = 0.4f;
                f.weight = 0.6f;
                PoseCreature(b.model, b.rig, f);
                b.model.ComputeMatrices(glm::mat4(1), posed);
                for (std::size_t i = 0; i < posed.size(); ++i) {
                    const glm::vec3 p(posed[i][3]);
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                        << plan.name << " " << s;
                    EXPECT_LT(glm::length(p - glm::vec3(rest[i][3])), reach)
                        << plan.name << " " << s << " " << b.model.parts[i].name;
                }
            }
    }
}

TEST(CreaturePose, TheBigMotionsMoveTheirParts) {
    // The bite opens the jaw before the impact and shuts it after.
    const BuiltModel open = Posed("爪蛙", "Atk_1", 0.42f), shut = Posed("爪蛙", "Atk_1", 0.95f);
    // Guards the index used in the next lines.
    ASSERT_GE(open.rig.jaw, 0);
    EXPECT_GT(PitchOf(open.model.parts[open.rig.jaw]), 20);
    EXPECT_LT(PitchOf(shut.model.parts[shut.rig.jaw]), 5);
    // Dying rolls the body onto its side.
    const BuiltModel dead = Posed("九尾", "Die", 1);
    std::vector<glm::mat4> m;
    dead.model.ComputeMatrices(glm::mat4(1), m);
    // With w = 0 the matrix turns the vector without moving it. Upright gives y near 1 and upside
    // down near -1, so a value near 0 means lying on its side.
    const glm::vec3 up = glm::vec3(m[dead.rig.body] * glm::vec4(0, 1, 0, 0));
    EXPECT_LT(std::abs(up.y), 0.2f);
    EXPECT_GT(m[dead.rig.body][3].y, 0) << "the body stays above the ground";
    // Flying beats the wings up and down.
    const BuiltModel up1 = Posed("金乌", "Fly_01", 0.25f), down1 = Posed("金乌", "Fly_01", 0.75f);
    const int wing = up1.rig.wingsR[0];
    // One rotation times the inverse of the other is the turn between them: a wing at 35 degrees
    // and then at -35 gives 70.
    EXPECT_GT(std::abs(glm::degrees(glm::angle(up1.model.parts[wing].poseRotation *
                                               glm::inverse(down1.model.parts[wing].poseRotation)))),
              60);
    // An egg's cap comes off when it hatches open.
    const BuiltModel egg = Posed("熔岩蛋", "Die", 1);
    EXPECT_GT(glm::length(egg.model.parts[egg.rig.eggTop].poseOffset), 0.05f);
}

TEST(CreatureModelBuild, PartsHaveNormalsColoursAndNamedPieces) {
    for (const BodyPlan& plan : BodyPlans::All()) {
        const BuiltModel b = ModelBuilder::Build(plan);
        for (const auto& part : b.model.parts) {
            if (!part.mesh) continue;
            EXPECT_EQ(part.mesh->normals.size(), part.mesh->positions.size())
                << plan.name << " " << part.name;
            EXPECT_EQ(part.mesh->colors.size(), part.mesh->positions.size()) << plan.name << " " << part.name;
            EXPECT_EQ(part.mesh->indices.size() % 3, 0u);
        }
        EXPECT_GE(b.rig.body, 0) << plan.name;
        if (plan.legs.count > 0) {
            EXPECT_EQ(int(b.rig.legs.size()), plan.legs.count) << plan.name;
        }
        EXPECT_EQ(int(b.rig.tails.size()), plan.tail.count) << plan.name;
        EXPECT_EQ(int(b.rig.wingsL.size()), plan.wings.pairs) << plan.name;
    }
    const BuiltModel fox = ModelBuilder::Build(*BodyPlans::Find("九尾"));
    // Tails count from zero, so tail 8 is the last of nine.
    EXPECT_GE(fox.model.Find("tail_8_0"), 0);
    const BuiltModel turtle = ModelBuilder::Build(*BodyPlans::Find("玄武"));
    EXPECT_GE(turtle.model.Find("snake_head"), 0);
    EXPECT_GE(turtle.model.Find("shell"), 0);
}

}  // namespace
