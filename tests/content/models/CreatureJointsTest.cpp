// Creatures hold together: in every pose of every clip, each part (leg, arm, neck and head, tail
// segment, wing, fin, shell, the coiled serpent) still overlaps the part it grows from, and in idle
// the feet of standing creatures are on the ground, neither floating nor sunk into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "content/models/BodyPlans.h"
#include "content/models/CreatureClips.h"
#include "content/models/CreaturePose.h"
#include "content/models/ModelBuilder.h"
#include "platform/anim/AnimatorController.h"

namespace {

// A part's mesh as the convex pieces it was built from (every solid of the model kit is one
// index-connected piece: an ellipsoid, the side of a tube, a cap, a plate's face).
struct Piece {
    glm::vec3 lo, hi;
    std::vector<glm::vec4> planes;  // outward unit normal and offset: dot(n, p) + w <= 0 inside
};

std::vector<Piece> Pieces(const engine::Mesh& m) {
    std::vector<int> up(m.positions.size());
    std::iota(up.begin(), up.end(), 0);
    auto find = [&](int a) {
        while (up[a] != a) a = up[a] = up[up[a]];
        return a;
    };
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int k = 1; k < 3; ++k) up[find(int(m.indices[t + k]))] = find(int(m.indices[t]));
    std::map<int, Piece> byRoot;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        auto [it, fresh] = byRoot.try_emplace(find(int(m.indices[t])));
        Piece& p = it->second;
        if (fresh) p.lo = p.hi = a;
        for (const glm::vec3& v : {a, b, c}) {
            p.lo = glm::min(p.lo, v);
            p.hi = glm::max(p.hi, v);
        }
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-10f) continue;
        const glm::vec3 u = glm::normalize(n);
        p.planes.emplace_back(u, -glm::dot(u, a));
    }
    std::vector<Piece> out;
    for (auto& [root, p] : byRoot) out.push_back(std::move(p));
    return out;
}

// Whether `p` lies inside one of the pieces or within `tol` of it.
bool Touches(const std::vector<Piece>& pieces, glm::vec3 p, float tol) {
    for (const Piece& piece : pieces) {
        if (glm::any(glm::lessThan(p, piece.lo - tol)) || glm::any(glm::greaterThan(p, piece.hi + tol)))
            continue;
        bool inside = true;
        for (const glm::vec4& pl : piece.planes)
            if (glm::dot(glm::vec3(pl), p) + pl.w > tol) {
                inside = false;
                break;
            }
        if (inside) return true;
    }
    return false;
}

// Where a part meets its parent at rest: its distinct vertices inside or on the parent (the ones
// nearest its pivot first), the places that must still meet the parent in every pose.
std::vector<glm::vec3> Contacts(const engine::Mesh& m, const glm::mat4& toParent,
                                const std::vector<Piece>& parent, float tol) {
    std::vector<glm::vec3> v = m.positions;
    std::sort(v.begin(), v.end(), [](glm::vec3 a, glm::vec3 b) { return glm::length(a) < glm::length(b); });
    std::vector<glm::vec3> out;
    for (const glm::vec3& p : v) {
        if (!out.empty() && glm::length(out.back() - p) < 1e-6f) continue;
        if (Touches(parent, glm::vec3(toParent * glm::vec4(p, 1)), tol)) out.push_back(p);
        if (out.size() >= 32) break;
    }
    return out;
}

std::vector<std::string> StatesFor(const BodyPlan& plan) {
    std::vector<std::string> states;
    const CreatureRole role = plan.kind == BodyKind::Egg ? CreatureRole::Egg : CreatureRole::Boss;
    const auto controller = CreatureClips::Build(plan, role);
    for (const auto& s : controller->states()) states.push_back(s.name);
    states.push_back("Blend Tree");
    return states;
}

void Pose(BuiltModel& b, const std::string& state, float t, float speed = 0) {
    PoseFrame f;
    f.state = state;
    f.normalizedTime = t;
    f.speed = speed;
    PoseCreature(b.model, b.rig, f);
}

TEST(CreatureJoints, EveryPartOverlapsThePartItGrowsFromInEveryPoseOfEveryClip) {
    for (const BodyPlan& plan : BodyPlans::All()) {
        BuiltModel b = ModelBuilder::Build(plan);
        const auto& parts = b.model.parts;
        std::vector<std::vector<Piece>> pieces(parts.size());
        const float tol = 0.012f * plan.size;
        std::vector<glm::mat4> m;
        b.model.ComputeMatrices(glm::mat4(1), m);
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].mesh) pieces[i] = Pieces(*parts[i].mesh);
        std::vector<std::vector<glm::vec3>> contacts(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const int parent = parts[i].parent;
            if (parent < 0 || !parts[i].mesh || !parts[parent].mesh) continue;
            contacts[i] = Contacts(*parts[i].mesh, glm::inverse(m[parent]) * m[i], pieces[parent], tol);
            EXPECT_FALSE(contacts[i].empty()) << plan.name << ": " << parts[i].name << " does not touch "
                                              << parts[parent].name << " at rest";
        }
        for (const std::string& state : StatesFor(plan)) {
            for (float t : {0.0f, 0.2f, 0.45f, 0.6f, 0.85f}) {
                Pose(b, state, t, 4);
                b.model.ComputeMatrices(glm::mat4(1), m);
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    const int parent = parts[i].parent;
                    if (parent < 0 || !parts[i].mesh || !parts[parent].mesh) continue;
                    // The egg's cap is meant to lift as it cracks and spring off when it breaks open.
                    if (plan.kind == BodyKind::Egg && (state == "Die" || state == "Hatch")) continue;
                    const glm::mat4 toParent = glm::inverse(m[parent]) * m[i];
                    bool joined = false;
                    if (contacts[i].empty()) continue;
                    for (const glm::vec3& v : contacts[i])
                        if (Touches(pieces[parent], glm::vec3(toParent * glm::vec4(v, 1)), tol)) {
                            joined = true;
                            break;
                        }
                    EXPECT_TRUE(joined) << plan.name << ": " << parts[i].name << " comes loose from "
                                        << parts[parent].name << " in " << state << " at " << t;
                }
            }
        }
    }
}

TEST(CreatureJoints, StandingCreaturesHaveTheirFeetOnTheGroundInIdle) {
    for (const BodyPlan& plan : BodyPlans::All()) {
        if (plan.hover > 0 || plan.lift > 0) continue;  // floating bodies stay in the air
        BuiltModel b = ModelBuilder::Build(plan);
        const float tol = 0.015f * plan.size;
        std::vector<glm::mat4> m;
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
            for (const char* state : {"Idle_1", "Idle_02"}) {
                if (plan.kind == BodyKind::Egg && std::string(state) == "Idle_02") continue;
                Pose(b, state, t);
                b.model.ComputeMatrices(glm::mat4(1), m);
                auto lowest = [&](int part) {
                    float y = 1e9f;
                    for (const glm::vec3& v : b.model.parts[part].mesh->positions)
                        y = std::min(y, (m[part] * glm::vec4(v, 1)).y);
                    return y;
                };
                float whole = 1e9f;
                std::string which;
                for (std::size_t i = 0; i < b.model.parts.size(); ++i)
                    if (b.model.parts[i].mesh && lowest(int(i)) < whole) {
                        whole = lowest(int(i));
                        which = b.model.parts[i].name;
                    }
                EXPECT_NEAR(whole, 0, tol) << plan.name << " in " << state << " at " << t
                                           << ": the lowest point (" << which << ") is off the ground";
                for (const LegRig& leg : b.rig.legs)
                    EXPECT_NEAR(lowest(leg.part), 0, tol) << plan.name << ": " << b.model.parts[leg.part].name
                                                          << " in " << state << " at " << t;
            }
        }
    }
}

}  // namespace
