// Legs, arms, tails, wings and side fins of a creature model (see ModelDraft.h for how they attach).
#include <algorithm>
#include <cmath>

#include "content/models/ModelDraft.h"
#include "content/models/ShapeKit.h"

namespace limbs {
namespace {
using glm::vec3;
using glm::vec4;
constexpr float kPi = 3.14159265f;

// A walking leg from the hip (the pivot, inside the body) to the ground `toGround` below it: a
// rounded hip that fills the joint in every swing, a thigh tapering to the knee, a shin to the
// ankle and a foot whose sole lies on the ground. Back legs bend their knee back (a hock).
void StraightLeg(const ModelDraft& d, engine::Mesh& m, float toGround, bool front) {
    const auto& p = d.p;
    // The length is measured from the pivot, so the ground is at y = -len in the leg's own space.
    // Every foot below is placed to touch that plane.
    const float len = toGround, t = p.legs.thickness;
    const vec4 c = p.legs.color, foot = p.legs.foot.value_or(Darker(c, 0.7f));
    if (p.kind == BodyKind::Bird) {
        // A feathered drumstick under the body, then a bare shank and toes spread on the ground.
        const vec4 feather = p.body.belly.value_or(p.body.color);
        shapes::Ellipsoid(m, vec3(0, -len * 0.12f, 0), vec3(t * 2.3f, len * 0.28f, t * 2.5f), feather,
                          Darker(feather, 0.85f));
        // The drumstick above spans from 0.16 of the length over the hip to 0.40 under it, so it
        // covers this knee at 0.35.
        const vec3 knee(0, -len * 0.35f, -t * 0.6f), ankle(0, -len + t * 0.7f, 0);
        shapes::Tube(m, knee, ankle, t * 1.05f, t * 0.8f, c, c, 6);
        shapes::Ellipsoid(m, ankle, vec3(t * 0.85f), c);
        // Three toes fan 32 degrees apart around straight ahead (+z). Each ends at 0.3 t above the
        // ground with a radius of 0.3 t, so its tip just touches.
        for (float a : {-32.0f, 0.0f, 32.0f}) {
            const vec3 dir = glm::angleAxis(glm::radians(a), vec3(0, 1, 0)) * vec3(0, 0, 1);
            shapes::Tube(m, ankle, vec3(0, -len + t * 0.3f, 0) + dir * t * 4.5f, t * 0.55f, t * 0.3f, foot,
                         foot, 5);
        }
        // The fourth toe points backwards and is about half as long as the front ones.
        shapes::Tube(m, ankle, vec3(0, -len + t * 0.3f, -t * 2.2f), t * 0.5f, t * 0.3f, foot, foot, 5);
        return;
    }
    // Half the foot's height. The foot's centre is raised by exactly this much, so its lowest
    // point is the ground: with t = 0.1 and len = 0.6 the centre is at -0.545 and the sole at
    // -0.6.
    const float footH = t * 0.55f;
    // Front knees sit slightly ahead of the hip and back knees twice as far behind it, which gives
    // the two kinds of leg their opposite bends.
    const vec3 knee(0, -len * 0.48f, (front ? 0.04f : -0.08f) * len);
    const vec3 ankle(0, -len + t * 0.86f, front ? 0.0f : 0.02f * len);
    // The joint ellipsoids are a little wider than the tube ends that meet in them, so no gap
    // opens where the tubes change direction.
    shapes::Ellipsoid(m, vec3(0, -t * 0.3f, 0), vec3(t * 1.5f, t * 1.8f, t * 1.6f), c, Darker(c, 0.9f));
    shapes::Tube(m, vec3(0, -t * 0.3f, 0), knee, t * 1.45f, t * 0.95f, c, c, 8);
    shapes::Ellipsoid(m, knee, vec3(t * 0.98f), c);
    shapes::Tube(m, knee, ankle, t * 0.95f, t * 0.78f, c, glm::mix(c, foot, 0.3f), 8);
    shapes::Ellipsoid(m, ankle, vec3(t * 0.82f), glm::mix(c, foot, 0.5f));
    shapes::Ellipsoid(m, vec3(0, -len + footH, ankle.z + t * 0.35f), vec3(t * 1.15f, footH, t * 1.5f), foot,
                      Darker(foot, 0.8f));
}

// Out and up to the knee, then down to the ground: the spread stance of crabs and beetles.
void BentLeg(const ModelDraft& d, engine::Mesh& m, int side, float along, float toGround) {
    const auto& p = d.p;
    const float t = p.legs.thickness;
    // A plan without a reach gets one from the body: a width of 1.0 gives 0.45.
    const float reach = p.legs.reach > 0 ? p.legs.reach : p.body.width * 0.45f;
    const vec4 c = p.legs.color, foot = p.legs.foot.value_or(Darker(c, 0.7f));
    const float tipR = t * 0.3f;
    // The knee is above the hip by 0.4 of the height to the ground. `along` runs from 1 at the
    // front to -1 at the back, so front legs splay forwards and back legs backwards.
    const vec3 knee(side * reach, toGround * 0.4f, along * reach * 0.35f);
    // Raised by its own radius so that the rounded tip touches the ground without sinking into it.
    const vec3 tip(side * reach * 1.45f, -toGround + tipR, along * reach * 0.7f);
    shapes::Ellipsoid(m, vec3(0), vec3(t * 1.25f), c);
    shapes::Tube(m, vec3(0), knee, t * 1.1f, t * 0.85f, c, c, 6);
    shapes::Ellipsoid(m, knee, vec3(t * 0.95f), c);
    shapes::Tube(m, knee, tip, t * 0.85f, tipR, c, foot, 6);
    shapes::Ellipsoid(m, tip, vec3(tipR), foot);
}

// Adds the ornaments at the end of the last tail segment, in that segment's space: `dv` is the
// segment's vector from its pivot and `r` its end radius. `dv` must not be zero, since its
// direction is normalized. Stinger, fan and fluff are independent, so a tail can carry several.
void TailTip(const ModelDraft& d, engine::Mesh& m, vec3 dv, float r, vec4 color) {
    const auto& t = d.p.tail;
    const vec3 dir = glm::normalize(dv);
    if (t.stinger > 0) {
        const vec3 bulb = dv + dir * t.stinger * 0.3f;
        shapes::Ellipsoid(m, bulb, vec3(t.stinger * 0.3f), color);
        // Adding a downward pull of 1.2 to the unit direction hooks the sting: on a level tail it
        // points about 50 degrees below the horizontal.
        shapes::Tube(m, bulb, bulb + glm::normalize(dir + vec3(0, -1.2f, 0)) * t.stinger, t.stinger * 0.15f,
                     0, Darker(color, 0.6f), {0.1f, 0.05f, 0.05f, 1}, 5);
    }
    if (t.fan > 0) {
        const float f = t.fan;
        // The cross product vanishes when the tail points straight up or down; the small x offset
        // keeps normalize from dividing by zero.
        const vec3 side = glm::normalize(glm::cross(dir, vec3(0, 1, 0)) + vec3(1e-4f, 0, 0));
        // A fish taller than it is wide gets an upright fan; the others spread theirs sideways.
        const bool vertical = d.p.kind == BodyKind::Fish && d.p.body.height > d.p.body.width;
        const vec3 across = vertical ? vec3(0, 1, 0) : side;
        // The plate starts as wide as the tail's end, 2r, and opens to 1.2 times the fan size at
        // its far edge.
        shapes::Plate(m, dv - across * r, dv + across * r, dv + dir * f * 0.9f + across * f * 0.6f,
                      dv + dir * f * 0.9f - across * f * 0.6f, f * 0.05f, color, Darker(color, 0.7f));
        if (d.p.kind == BodyKind::Bird)
            for (float s : {-1.0f, 1.0f})
                shapes::Plate(m, dv, dv + across * s * r, dv + dir * f * 0.8f + across * s * f * 0.9f,
                              dv + dir * f * 1.1f + across * s * f * 0.3f, f * 0.04f, color,
                              Darker(color, 0.7f));
    }
    if (t.fluffy) shapes::Ellipsoid(m, dv, vec3(r * 1.3f), color);
}
}  // namespace

// Hip places: rows of pairs from front to back; an odd leg stands under the middle.
void Legs(ModelDraft& d) {
    const auto& p = d.p;
    const int n = p.legs.count;
    if (n <= 0) return;
    // Legs are dealt out in pairs, left then right: with 5 legs, i = 0 to 3 fill rows 0 and 1, and
    // i = 4 is the middle leg with side 0.
    const int rows = n / 2;
    const float w = p.body.width, l = p.body.length;
    for (int i = 0; i < n; ++i) {
        const bool middle = (n % 2 == 1) && i == n - 1;
        const int row = middle ? rows / 2 : i / 2;
        const int side = middle ? 0 : (i % 2 == 0 ? -1 : 1);
        // Runs from 1 at the front row to -1 at the back: three rows give 1, 0 and -1. A single
        // row is handled apart because rows - 1 would be zero.
        const float along = rows <= 1 ? 0.0f : 1.0f - 2.0f * row / float(rows - 1);
        float z = along * p.legs.span * l * 0.5f;
        if (middle) z = -l * 0.1f;
        int parent = d.rig.body;
        // Parent, host ellipse and hip belong together: the hip is in the parent's space and the
        // ellipse describes that same part. Change one and the others must follow.
        features::Ellipse host = d.bodyShape;
        vec3 hip(side * p.legs.spread * w * 0.5f, d.hipY, z);
        if (p.kind == BodyKind::Serpent) {
            // Dragons carry their legs on the spine: front pair near the head, the rest further back.
            int k = -1;
            // Row 0 stays on the body. Row 1 goes to spine index 4 and row 2 to index 7, each
            // limited to the last spine part.
            if (row > 0 && !d.rig.spine.empty()) k = std::min<int>(int(d.rig.spine.size()) - 1, 1 + row * 3);
            parent = k < 0 ? d.rig.body : d.rig.spine[k];
            // Entry 0 is the body's radius and entry k + 1 belongs to spine part k, so the list
            // must be one longer than the spine.
            const float r = d.spineRadius.empty() ? w * 0.5f : d.spineRadius[k + 1];
            host = {vec3(0), vec3(r)};
            hip = {side * r * 0.6f, -r * 0.5f, 0};
        }
        // Replaces the hip chosen above: bent legs leave the body at mid height, because their
        // knee rises before the leg comes down.
        if (d.BentLegs()) hip = {side * w * 0.45f, 0, z};
        hip = Inside(host, hip, d.BentLegs() ? 0.78f : 0.7f);
        // Legs reach the ground from wherever their hip ended up; a hovering body lets them hang.
        const float toGround = p.hover > 0 ? d.LegLength() : d.bodyY + hip.y;
        auto mesh = ModelDraft::NewMesh();
        if (d.BentLegs())
            BentLeg(d, *mesh, side, along, toGround);
        else
            StraightLeg(d, *mesh, toGround, row == 0 || rows <= 1);
        // Row numbers count from the front, giving leg_l0, leg_r0, leg_l1 and so on.
        const std::string name =
            middle ? "leg_m" : std::string("leg_") + (side < 0 ? "l" : "r") + std::to_string(row);
        LegRig leg;
        leg.part = d.Add(name, parent, hip, mesh);
        leg.side = side;
        leg.row = row;
        leg.bent = d.BentLegs();
        // Stored so that the rig knows the same hip to ground distance the mesh was built for.
        leg.length = toGround;
        // Trot for four legs (diagonals together), a tripod for six and more, alternate for two.
        leg.phase = (((row + (side < 0 ? 0 : 1)) % 2) == 0) ? 0.0f : 0.5f;
        // A quarter cycle, halfway between the two groups at 0 and 0.5, so the middle leg moves
        // with neither.
        if (middle) leg.phase = 0.25f;
        d.rig.legs.push_back(leg);
    }
}

// Builds both arms in one of two forms. Crabs and plans with a claw size get a forward reaching
// arm with a separate pincer part; the others get a hanging arm with a clawed fist. Either way the
// part indexes are stored in the rig by side, -1 being left.
void Arms(ModelDraft& d) {
    const auto& p = d.p;
    const auto& a = p.arms;
    if (a.length <= 0) return;
    const float w = p.body.width, h = p.body.height, l = p.body.length;
    for (int side : {-1, 1}) {
        auto mesh = ModelDraft::NewMesh();
        const vec4 hand = a.hand.value_or(Darker(a.color, 0.8f));
        if (p.kind == BodyKind::Crab || a.claw > 0) {
            // A crab's arms start at the front of the body, a biped's at its shoulders, even when
            // both carry claws.
            vec3 pivot = {side * w * 0.38f, h * 0.05f, l * 0.4f};
            if (p.kind == BodyKind::Biped) pivot = {side * w * 0.5f, h * 0.28f, 0};
            pivot = Inside(d.bodyShape, pivot, 0.8f);
            const vec3 elbow(side * a.length * 0.4f, h * 0.1f, a.length * 0.3f);
            const vec3 wrist(side * a.length * 0.45f, h * 0.15f, a.length * 0.75f);
            shapes::Ellipsoid(*mesh, vec3(0), vec3(a.thickness * 1.3f), a.color);
            shapes::Tube(*mesh, vec3(0), elbow, a.thickness * 1.1f, a.thickness * 0.9f, a.color, a.color, 6);
            shapes::Ellipsoid(*mesh, elbow, vec3(a.thickness * 0.95f), a.color);
            shapes::Tube(*mesh, elbow, wrist, a.thickness * 0.9f, a.thickness, a.color, a.color, 6);
            // The hand's size: a crab with no claw size still gets one twice as thick as its arm,
            // and a thick arm never ends in a smaller claw.
            const float k = std::max(a.claw, a.thickness * 2);
            shapes::Ellipsoid(*mesh, wrist + vec3(0, 0, k * 0.5f), vec3(k * 0.5f, k * 0.38f, k * 0.75f), hand,
                              Darker(hand, 0.8f));
            // The fixed lower finger; the upper one is the moving pincer.
            shapes::Tube(*mesh, wrist + vec3(0, -k * 0.12f, k * 1.05f),
                         wrist + vec3(-side * k * 0.1f, -k * 0.05f, k * 1.8f), k * 0.2f, 0, hand,
                         Darker(hand, 0.6f), 5);
            const int arm = d.Add(side < 0 ? "arm_l" : "arm_r", d.rig.body, pivot, mesh);
            auto pincer = ModelDraft::NewMesh();
            shapes::Ellipsoid(*pincer, vec3(0), vec3(k * 0.24f), hand);
            shapes::Tube(*pincer, vec3(0), vec3(-side * k * 0.1f, k * 0.02f, k * 0.8f), k * 0.22f, 0, hand,
                         Darker(hand, 0.6f), 5);
            // The pincer is a child of the arm and its mesh starts at its own origin, so turning
            // the part opens it at the joint. Its pivot is 0.27 k above the base of the fixed
            // finger.
            const int pin =
                d.Add(side < 0 ? "pincer_l" : "pincer_r", arm, wrist + vec3(0, k * 0.15f, k * 1.05f), pincer);
            (side < 0 ? d.rig.armL : d.rig.armR) = arm;
            (side < 0 ? d.rig.pincerL : d.rig.pincerR) = pin;
            continue;
        }
        // A shoulder and upper arm tapering to the elbow, a forearm, a fist with three claws.
        const vec3 pivot = Inside(d.bodyShape, {side * w * 0.5f, h * 0.28f, 0}, 0.8f);
        const float t = a.thickness;
        // Long arms end with their knuckles just over the ground (room left for a crouch).
        const float reach = std::min(a.length, (d.bodyY + pivot.y) * 0.93f - t * 1.7f);
        // The elbow lies half way down and a little forward, with the wrist further forward still,
        // so the arm hangs slightly bent. With a body at 0.8, a shoulder 0.2 above it and t = 0.1,
        // an arm of length 1 is cut to 0.93 - 0.17 = 0.76.
        const vec3 elbow(side * t * 0.5f, -reach * 0.5f, reach * 0.08f);
        const vec3 wrist(side * t * 0.3f, -reach, reach * 0.18f);
        shapes::Ellipsoid(*mesh, vec3(0, -t * 0.4f, 0), vec3(t * 1.6f, t * 1.9f, t * 1.6f), a.color);
        shapes::Tube(*mesh, vec3(0, -t * 0.4f, 0), elbow, t * 1.45f, t * 1.05f, a.color, a.color, 7);
        shapes::Ellipsoid(*mesh, elbow, vec3(t * 1.08f), a.color);
        shapes::Tube(*mesh, elbow, wrist, t * 1.05f, t * 0.85f, a.color, a.color, 7);
        shapes::Ellipsoid(*mesh, wrist, vec3(t * 1.3f), hand);
        // The claws end 1.6 t below the wrist, within the 1.7 t that was kept free when the reach
        // was limited.
        for (int f = -1; f <= 1; ++f)
            shapes::Tube(*mesh, wrist + vec3(f * t * 0.6f, -t * 0.5f, t * 0.6f),
                         wrist + vec3(f * t * 0.7f, -t * 1.6f, t * 1.3f), t * 0.3f, 0, Darker(hand, 0.6f),
                         Darker(hand, 0.4f), 4);
        (side < 0 ? d.rig.armL : d.rig.armR) = d.Add(side < 0 ? "arm_l" : "arm_r", d.rig.body, pivot, mesh);
    }
}

// Each tail is a chain of parts, every segment the child of the one before, recorded in the rig
// from root to tip. The spine and rear parts must already be in the rig, since they decide where
// the tails attach.
void Tails(ModelDraft& d) {
    const auto& p = d.p;
    const auto& t = p.tail;
    if (t.count <= 0) return;
    const float h = p.body.height, l = p.body.length;
    int root = d.rig.body;
    vec3 base(0, h * 0.12f, -l * 0.45f);
    if (p.kind == BodyKind::Biped) base = {0, -h * 0.3f, -l * 0.38f};
    if (p.kind == BodyKind::Fish) base = {0, 0, -l * 0.46f};
    base = Inside(d.bodyShape, base, 0.85f);
    if (p.kind == BodyKind::Serpent && !d.rig.spine.empty()) {
        root = d.rig.spine.back();
        base = vec3(0);
    }
    // Checked last, so a rear body part takes precedence over both the body and the spine as the
    // root.
    if (d.rig.rear >= 0) {
        root = d.rig.rear;
        base = {0, p.rear.height * 0.2f, -p.rear.length * 0.9f};
    }
    const float seg = t.length / t.segments;
    for (int k = 0; k < t.count; ++k) {
        // Several tails divide the spread evenly about straight back: three tails over 60 degrees
        // stand at -30, 0 and 30.
        const float yaw = t.count <= 1 ? 0.0f : -t.spread * 0.5f + t.spread * k / float(t.count - 1);
        // Several tails also fan upward, so nine fox tails read as a crown rather than a heap.
        const float liftK =
            t.count <= 1 ? 0.0f : 18.0f * std::abs(std::cos(kPi * k / float(t.count - 1) - kPi * 0.5f));
        std::vector<int> chain;
        int parent = root;
        vec3 pivot = base;
        for (int i = 0; i < t.segments; ++i) {
            // A segment's end fraction is the next one's start fraction, so radii and colours meet
            // at the joints.
            const float f0 = float(i) / t.segments, f1 = float(i + 1) / t.segments;
            // A positive pitch raises the tail, and curl adds up along it: lift 20 with curl 10
            // gives 20, 30 and 40 degrees.
            const float pitch = t.lift + liftK + t.curl * i;
            // Pitch is applied before yaw, so each tail curls within its own upright plane and is
            // then swung sideways. The angles are totals from the root, not relative to the
            // previous segment.
            const vec3 dv = glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0)) *
                            (glm::angleAxis(glm::radians(pitch), vec3(1, 0, 0)) * vec3(0, 0, -seg));
            const float r0 = t.thickness * glm::mix(1.0f, t.taper, f0),
                        r1 = t.thickness * glm::mix(1.0f, t.taper, f1);
            const vec4 tip = t.tip.value_or(t.color);
            // Squaring the fraction holds the main colour longer: half way along, only a quarter
            // of the tip colour is mixed in.
            const vec4 c0 = glm::mix(t.color, tip, std::pow(f0, 2.0f)),
                       c1 = glm::mix(t.color, tip, std::pow(f1, 2.0f));
            auto mesh = ModelDraft::NewMesh();
            if (t.fluffy) {
                // Fluffy segments are ellipsoids 1.5 times as thick as the plain tube. Their half
                // length of 0.72 segments reaches 0.22 past each end, so neighbours overlap into
                // one soft shape. The quarter turn lays the long z axis on the y axis before
                // FromUp orients it.
                const float fr = (r0 + r1) * 0.5f * 1.5f;
                shapes::Ellipsoid(*mesh, dv * 0.5f, vec3(fr, fr, seg * 0.72f), c0, c1,
                                  shapes::FromUp(dv) * glm::angleAxis(kPi * 0.5f, vec3(1, 0, 0)));
            } else {
                shapes::Tube(*mesh, vec3(0), dv, r0, r1, c0, c1, 7);
                shapes::Ellipsoid(*mesh, vec3(0), vec3(r0), c0);
            }
            if (i == t.segments - 1) TailTip(d, *mesh, dv, r1, tip);
            const std::string name = t.count == 1 ? "tail_" + std::to_string(i)
                                                  : "tail_" + std::to_string(k) + "_" + std::to_string(i);
            parent = d.Add(name, parent, pivot, mesh);
            chain.push_back(parent);
            // The next segment starts where this one ends, in this part's space.
            pivot = dv;
        }
        d.rig.tails.push_back(chain);
    }
}

// Each wing is two parts, an inner half on the body or spine and a tip hinged at its outer edge,
// so that the tip can bend on its own. Indexes go into the rig's wing and tip lists together,
// which keeps both lists in pair order.
void Wings(ModelDraft& d) {
    const auto& p = d.p;
    const auto& w = p.wings;
    if (w.pairs <= 0) return;
    const float bw = p.body.width, h = p.body.height, l = p.body.length;
    for (int j = 0; j < w.pairs; ++j) {
        for (int side : {-1, 1}) {
            // Pairs after the first are smaller: 0.8 of the span and 0.85 of the chord.
            const float s = w.span * (j == 0 ? 1.0f : 0.8f), c = w.chord * (j == 0 ? 1.0f : 0.85f);
            const vec4 inner = w.color, outer = w.tip.value_or(Darker(w.color, 0.8f));
            const float fs = float(side);
            auto in = ModelDraft::NewMesh(), tip = ModelDraft::NewMesh();
            const int material = w.glow ? 1 : 0;
            // The wing's root: a rounded shoulder sunk into the body.
            shapes::Ellipsoid(*in, vec3(fs * c * 0.05f, 0, 0), vec3(c * 0.16f, c * 0.12f, c * 0.3f), inner,
                              Darker(inner, 0.85f));
            // The outer edge lies at half the span, 0.08 c up, from z = 0.4 c to -0.55 c. The
            // tip's plate begins with the same edge around its pivot, so alter the two plates and
            // the pivot together or a gap opens.
            shapes::Plate(*in, vec3(0, 0, c * 0.45f), vec3(fs * s * 0.5f, c * 0.08f, c * 0.4f),
                          vec3(fs * s * 0.5f, c * 0.08f, -c * 0.55f), vec3(0, 0, -c * 0.5f), c * 0.06f, inner,
                          glm::mix(inner, outer, 0.4f));
            if (!w.feathered)
                shapes::Tube(*in, vec3(0, 0, c * 0.45f), vec3(fs * s * 0.5f, c * 0.08f, c * 0.4f), c * 0.06f,
                             c * 0.045f, Darker(inner, 0.6f), Darker(inner, 0.6f), 5);
            shapes::Plate(*tip, vec3(0, 0, c * 0.4f), vec3(fs * s * 0.5f, -c * 0.05f, c * 0.15f),
                          vec3(fs * s * 0.48f, -c * 0.05f, -c * 0.3f), vec3(0, 0, -c * 0.55f), c * 0.05f,
                          glm::mix(inner, outer, 0.4f), outer);
            if (w.feathered) {
                // Long flight feathers fanning from the trailing edge.
                for (int f = 0; f < 4; ++f) {
                    // The feathers begin at 0.10, 0.22, 0.34 and 0.46 of the span. They are part
                    // of the tip's mesh and so move with it.
                    const float x = fs * s * (0.1f + 0.12f * f);
                    shapes::Plate(*tip, vec3(x, 0, -c * 0.35f), vec3(x + fs * s * 0.1f, 0, -c * 0.35f),
                                  vec3(x + fs * s * 0.16f, -c * 0.04f, -c * (0.75f + 0.05f * f)),
                                  vec3(x + fs * s * 0.04f, -c * 0.04f, -c * (0.8f + 0.05f * f)), c * 0.03f,
                                  outer, Darker(outer, 0.8f));
                }
            } else {
                // Unfeathered wings get a dark bone along the leading edge, continuing the inner
                // half's at the same radius, and then a small claw.
                shapes::Tube(*tip, vec3(0, 0, c * 0.4f), vec3(fs * s * 0.5f, -c * 0.05f, c * 0.15f),
                             c * 0.045f, c * 0.02f, Darker(inner, 0.6f), Darker(inner, 0.6f), 5);
                shapes::Tube(*tip, vec3(fs * s * 0.5f, -c * 0.05f, c * 0.15f),
                             vec3(fs * s * 0.58f, -c * 0.05f, c * 0.3f), c * 0.03f, 0, {0.1f, 0.1f, 0.1f, 1},
                             {0.1f, 0.1f, 0.1f, 1}, 4);
            }
            vec3 pivot(fs * bw * 0.4f, h * 0.3f, l * (0.12f - 0.32f * j));
            if (p.kind == BodyKind::Bird) pivot = {fs * bw * 0.38f, h * 0.22f, l * 0.12f};
            int parent = d.rig.body;
            if (p.kind == BodyKind::Serpent && !d.rig.spine.empty()) {
                parent = d.rig.spine[0];
                // As with the legs, radius entry 1 belongs to spine part 0, which carries the
                // wings here; without it, half the body width is used.
                const float r = d.spineRadius.size() > 1 ? d.spineRadius[1] : bw * 0.5f;
                pivot = Inside({vec3(0), vec3(r)}, {fs * r, r * 0.6f, 0}, 0.75f);
            } else {
                pivot = Inside(d.bodyShape, pivot, 0.82f);
            }
            // Folded wings stand on edge along the flanks only as far as their height above the ground
            // allows.
            if (j == 0)
                d.rig.wingFold =
                    glm::degrees(std::asin(std::clamp((d.bodyY + pivot.y) * 0.6f / c, 0.0f, 1.0f)));
            // Before this, the fold angle was set from the first pair: a shoulder 0.5 above the
            // ground with a chord of 0.6 gives asin(0.3 / 0.6) = 30 degrees. The clamp keeps asin
            // in its domain, so a high shoulder gives at most 90.
            const std::string n = std::string("wing_") + (side < 0 ? "l" : "r") + std::to_string(j);
            const int wing = d.Add(n, parent, pivot, in, material);
            const int wt = d.Add(n + "_tip", wing, vec3(fs * s * 0.5f, c * 0.08f, 0), tip, material);
            (side < 0 ? d.rig.wingsL : d.rig.wingsR).push_back(wing);
            (side < 0 ? d.rig.wingTipsL : d.rig.wingTipsR).push_back(wt);
        }
    }
}

void SideFins(ModelDraft& d) {
    const auto& p = d.p;
    // Counts across all side fin plans so that part names stay unique: plans of one and two fins
    // give fin_l0, fin_l1 and fin_l2.
    int index = 0;
    const float w = p.body.width, h = p.body.height, l = p.body.length;
    for (const FinPlan& f : p.fins) {
        if (f.at != "side") continue;
        for (int i = 0; i < f.count; ++i, ++index) {
            for (int side : {-1, 1}) {
                const float s = f.size, fs = float(side);
                auto mesh = ModelDraft::NewMesh();
                // The fin slopes down and back from its root, and `fs` mirrors it for the other
                // flank.
                shapes::Plate(*mesh, vec3(0, 0, s * 0.35f), vec3(fs * s, -s * 0.35f, -s * 0.05f),
                              vec3(fs * s * 0.85f, -s * 0.4f, -s * 0.5f), vec3(0, 0, -s * 0.35f), s * 0.06f,
                              f.color, Darker(f.color, 0.7f));
                // Uses i, which restarts with each plan: fins sit at 0.2, -0.1 and -0.4 of the
                // body length, from front to back.
                const vec3 pivot =
                    Inside(d.bodyShape, {fs * w * 0.45f, -h * 0.15f, l * (0.2f - 0.3f * i)}, 0.85f);
                const int part = d.Add(std::string("fin_") + (side < 0 ? "l" : "r") + std::to_string(index),
                                       d.rig.body, pivot, mesh);
                (side < 0 ? d.rig.finsL : d.rig.finsR).push_back(part);
            }
        }
    }
}

}  // namespace limbs
