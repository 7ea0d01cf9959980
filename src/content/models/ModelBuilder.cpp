/*
 * Turns a body plan into a finished model: a tree of mesh parts, plus a rig that records which
 * part plays which role. One builder runs per model and works on a shared draft, which the limb
 * and egg builders also receive. The body comes first because it sets the hip height, body height
 * and body outline that later steps read, and because the head, shell and snake hang from its
 * part. Everything is built at unit size, and a last pass applies the plan's size and sets the
 * materials. Models can also be kept in a cache keyed by plan name.
 */
#include "content/models/ModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/models/CreatureFeatures.h"
#include "content/models/ModelDraft.h"
#include "content/models/ShapeKit.h"

// Pulls a point towards the ellipsoid's centre until it lies at the given depth, where 0 is the
// centre and 1 the surface. Points already that deep come back unchanged. With radius 1 and depth
// 0.6, a point at (0, 2, 0) has k = 2 and moves to (0, 0.6, 0). The floor on the radii avoids
// dividing by zero on a flat axis.
glm::vec3 Inside(const features::Ellipse& e, glm::vec3 at, float depth) {
    const float k = glm::length((at - e.c) / glm::max(e.r, glm::vec3(1e-5f)));
    return k > depth ? e.c + (at - e.c) * (depth / k) : at;
}

// Scales the colour channels only, so the alpha stays as it was.
glm::vec4 Darker(glm::vec4 c, float f) { return {glm::vec3(c) * f, c.a}; }

namespace {
using glm::vec3;
using glm::vec4;
using MeshPtr = ModelDraft::MeshPtr;
constexpr float kPi = 3.14159265f;

MeshPtr NewMesh() { return ModelDraft::NewMesh(); }

// The body, head (with neck, jaw and trunk), shells and the coiled serpent; limbs and eggs are
// built by their own files on the same draft.
class Builder {
  public:
    // The plan is held by reference, so it must outlive the builder.
    explicit Builder(const BodyPlan& plan) : d(plan), p(plan), model(d.model), rig(d.rig) {}

    // Can be used once per builder, since the model and rig are moved out of the draft at the end.
    BuiltModel Run() {
        rig.kind = p.kind;
        rig.canFly = p.canFly;
        // The root has no mesh, so code that walks the parts has to allow for a null one.
        rig.root = Add("root", -1, vec3(0), nullptr);
        if (p.kind == BodyKind::Egg) {
            // An egg skips the body steps, so nothing on this path may rely on the body part or
            // its outline.
            BuildEggModel(d);
        } else {
            BuildBody();
            BuildHead();
            limbs::Legs(d);
            limbs::Arms(d);
            limbs::Tails(d);
            limbs::Wings(d);
            limbs::SideFins(d);
            BuildShell();
            BuildSnake();
        }
        Finish();
        return {std::move(model), std::move(rig)};
    }

  private:
    // Must stay declared before the references below, which bind to its members. Members are
    // initialised in declaration order.
    ModelDraft d;
    const BodyPlan& p;
    engine::Model& model;
    CreatureRig& rig;
    // These alias the draft's own values, so what the body step writes here is what anything else
    // using the draft sees.
    float& bodyY = d.bodyY;
    float& hipY = d.hipY;
    features::Ellipse& bodyShape = d.bodyShape;

    int Add(std::string name, int parent, vec3 pivot, MeshPtr mesh, int material = 0) {
        return d.Add(std::move(name), parent, pivot, std::move(mesh), material);
    }
    void AddGlow(const std::string& name, int parent, const MeshPtr& glow) { d.AddGlow(name, parent, glow); }
    float L() const { return d.LegLength(); }

    // Sets the heights and outline used by later steps, then builds the body mesh. Heights run
    // from the body's centre: hipY is zero or negative, and bodyY is the centre's height above the
    // root.
    void BuildBody() {
        const float h = p.body.height, w = p.body.width, l = p.body.length;
        switch (p.kind) {
            case BodyKind::Biped:
                hipY = -h * 0.42f;
                break;
            case BodyKind::Bird:
                hipY = -h * 0.3f;
                break;
            case BodyKind::Crab:
            case BodyKind::Insect:
                hipY = 0;
                break;
            default:
                hipY = -h * 0.28f;
                break;
        }
        // A serpent's body is round and sized by width alone, so its hips follow the width instead
        // of the height.
        if (p.kind == BodyKind::Serpent && p.legs.count > 0) hipY = -p.body.width * 0.3f;
        // With legs, the centre is placed so that the hips sit one leg length up: a biped of
        // height 1 with legs of 0.8 has hipY -0.42 and bodyY 1.22. Without legs, a positive lift
        // is used as it is, otherwise half the height, which rests the belly at zero.
        bodyY = p.legs.count > 0 ? L() - hipY : (p.lift > 0 ? p.lift : h * 0.5f);
        bodyY += p.hover;
        rig.bodyHeight = bodyY;
        rig.bodyLength = l;
        rig.legLength = L();
        // The segment chain replaces the single ellipsoid, so marks, fixed fins, the neck and the
        // rear part below don't apply to serpents.
        if (p.kind == BodyKind::Serpent) {
            BuildSpine();
            return;
        }
        auto mesh = NewMesh();
        // Half extents around the part's own origin. This must be set before the neck code, which
        // measures its depth against it.
        bodyShape = {vec3(0), vec3(w, h, l) * 0.5f};
        shapes::Ellipsoid(*mesh, vec3(0), bodyShape.r, p.body.color, p.body.belly.value_or(p.body.color),
                          glm::quat(1, 0, 0, 0), 12, 8);
        features::Marks(*mesh, bodyShape, p.marks);
        features::Spikes(*mesh, bodyShape, p.mane);
        features::FixedFins(*mesh, bodyShape, p.fins);
        if (p.head.neck > 0 && p.head.length > 0) {
            // The neck rises out of the shoulders (a collar blends it in) to the head's pivot.
            const vec3 from = Inside(bodyShape, NeckBase(), 0.6f);
            // Uses the narrower of head and body, so the neck is never thicker than either can
            // hold.
            const float r = std::min(p.head.width, w) * 0.32f;
            shapes::Ellipsoid(*mesh, from, vec3(r * 1.25f), p.head.color,
                              p.body.belly.value_or(p.head.color));
            // The neck belongs to the body's mesh, not the head's, so it stays still when the head
            // turns. HeadPivot is in body space, which lets it serve as the end point here.
            shapes::Tube(*mesh, from, HeadPivot(), r, r * 0.8f, p.head.color, p.head.color, 8);
            shapes::Ellipsoid(*mesh, HeadPivot(), vec3(r * 0.8f), p.head.color);
        }
        rig.body = Add("body", rig.root, vec3(0, bodyY, 0), mesh);
        if (p.rear.length > 0) {
            auto rear = NewMesh();
            const vec3 r = vec3(p.rear.width, p.rear.height, p.rear.length) * 0.5f;
            // The centre lies 0.9 of a half length behind the pivot, so the rear part turns about
            // its front end, and the last tenth reaches forward into the body to hide the joint.
            shapes::Ellipsoid(*rear, vec3(0, r.y * 0.15f, -r.z * 0.9f), r, p.rear.color,
                              p.rear.belly.value_or(p.rear.color));
            rig.rear = Add("rear", rig.body, vec3(0, h * 0.05f, -l * 0.42f), rear);
        }
    }

    // A serpent's body is a chain of segments bending gently side to side at rest.
    void BuildSpine() {
        const float w = p.body.width, l = p.body.length;
        // Aims for segments slightly longer than the body is wide, within 6 to 18. Length 3.3 and
        // width 0.3 give 10 segments; length 1 and width 0.5 would give 2, so 6 are used.
        const int n = std::clamp(int(std::round(l / (w * 1.1f))), 6, 18);
        const float seg = l / n;
        int parent = rig.root;
        // The chain starts ahead of the centre and runs backwards along negative z.
        vec3 pivot(0, bodyY, l * 0.35f);
        for (int i = 0; i < n; ++i) {
            const float t = float(i) / n, t1 = float(i + 1) / n;
            // The radius shrinks with the square of the distance, slowly at first, down to a
            // quarter at the tail. Each r1 equals the next segment's r0, so neighbours meet
            // without a step.
            const float r0 = w * 0.5f * (1 - 0.75f * t * t), r1 = w * 0.5f * (1 - 0.75f * t1 * t1);
            // Parts are added without a rotation, so this angle is measured from straight back and
            // doesn't build up along the chain. The sine keeps it within 22 degrees either way.
            const float yaw = 22.0f * std::sin(i * 0.9f);
            const vec3 dv = glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0)) * vec3(0, 0, -seg);
            auto mesh = NewMesh();
            const vec4 c0 = glm::mix(p.body.color, p.tail.tip.value_or(p.body.color), t * t);
            shapes::Tube(*mesh, vec3(0), dv, r0, r1, c0, c0, 9);
            // A ball at the joint closes the gap that opens when two segments meet at an angle.
            shapes::Ellipsoid(*mesh, vec3(0), vec3(r0), c0, p.body.belly.value_or(c0));
            // Every second segment carries a spike, except the last one.
            if (p.mane.spikes > 0 && i % 2 == 0 && i < n - 1)
                shapes::Tube(*mesh, vec3(0, r0 * 0.8f, 0),
                             vec3(0, r0 * 0.8f + p.mane.spikeLength, -seg * 0.3f), r0 * 0.35f, 0,
                             p.mane.spikeColor.value_or(p.mane.color),
                             p.mane.spikeColor.value_or(p.mane.color), 5);
            if (p.mane.size > 0 && i < n - 2)
                shapes::Ellipsoid(*mesh, vec3(0, r0 * 0.85f, -seg * 0.5f),
                                  vec3(r0 * 0.35f, p.mane.size * 0.7f, seg * 0.45f), p.mane.color);
            const int part = Add(i == 0 ? "body" : "spine_" + std::to_string(i), parent, pivot, mesh);
            // One entry per segment, in chain order. JoinHead reads the first as the body's
            // thickness at the head.
            d.spineRadius.push_back(r0);
            // The first segment doubles as the body part, so the head and other attachments find a
            // parent as they do on other creatures. It is not listed in the spine.
            if (i == 0)
                rig.body = part;
            else
                rig.spine.push_back(part);
            parent = part;
            // Pivots are relative to the parent, so the next segment starts where this one ends.
            pivot = dv;
        }
        // Describes only the front segment, not the whole chain, since that is the part
        // attachments hang from.
        bodyShape = {vec3(0), vec3(w * 0.5f, w * 0.5f, seg)};
    }

    // Where the neck leaves the body, in body space: high and nearly central for bipeds, low and
    // well forward for the rest.
    vec3 NeckBase() const {
        const float h = p.body.height, l = p.body.length;
        if (p.kind == BodyKind::Biped) return {0, h * 0.35f, l * 0.05f};
        return {0, h * 0.18f, l * 0.36f};
    }

    // The point the head turns about, in body space. A neck moves it along a direction that
    // depends on the kind. By default, height 1, length 2 and neck 0.5 with no raise or forward
    // give y = 0.22 + 0.3 and z = 0.84 + 0.4. Insects, crabs, fish and serpents ignore the neck
    // length here.
    vec3 HeadPivot() const {
        const float h = p.body.height, l = p.body.length;
        const auto& hd = p.head;
        switch (p.kind) {
            case BodyKind::Biped:
                return vec3(0, h * 0.45f + hd.raise, l * 0.1f + hd.forward) + hd.neck * vec3(0, 1, 0.15f);
            case BodyKind::Bird:
                return vec3(0, h * 0.3f + hd.raise, l * 0.38f + hd.forward) + hd.neck * vec3(0, 0.85f, 0.5f);
            case BodyKind::Insect:
                return {0, h * 0.05f + hd.raise, l * 0.45f + hd.forward};
            case BodyKind::Crab:
                return {0, h * 0.05f + hd.raise, l * 0.42f + hd.forward};
            case BodyKind::Fish:
                return {0, hd.raise, l * 0.3f + hd.forward};
            case BodyKind::Serpent:
                return {0, hd.raise, hd.forward};
            default:
                return vec3(0, h * 0.22f + hd.raise, l * 0.42f + hd.forward) + hd.neck * vec3(0, 0.6f, 0.8f);
        }
    }

    void BuildHead() {
        const auto& hd = p.head;
        // Without a head there is no jaw or trunk either, as both are built from here.
        if (hd.length <= 0) return;
        const vec3 r = vec3(hd.width, hd.height, hd.length) * 0.5f;
        // Offsets the skull from the pivot so that it turns about a point near its back or base
        // rather than its middle.
        vec3 c(0, 0, r.z * 0.35f);
        if (p.kind == BodyKind::Biped) c = {0, r.y * 0.75f, r.z * 0.15f};
        if (p.kind == BodyKind::Bird) c = {0, r.y * 0.3f, r.z * 0.3f};
        if (p.kind == BodyKind::Fish) c = {0, 0, r.z * 0.4f};
        if (p.kind == BodyKind::Serpent) c = {0, r.y * 0.2f, r.z * 0.7f};
        const features::Ellipse e{c, r};
        auto mesh = NewMesh(), glow = NewMesh();
        shapes::Ellipsoid(*mesh, c, r, hd.color, hd.belly.value_or(hd.color));
        // The surface the mouth parts sit on: the skull, unless a snout below takes its place.
        // Eyes, ears and horns stay on the skull.
        features::Ellipse face = e;
        if (hd.snout.length > 0) {
            // A snout width or height of zero or less means a share of the head's: a head 1 wide
            // gets a snout 0.6 wide, halved to a radius of 0.3.
            const vec3 sr = vec3(hd.snout.width > 0 ? hd.snout.width : hd.width * 0.6f,
                                 hd.snout.height > 0 ? hd.snout.height : hd.height * 0.55f, hd.snout.length) *
                            0.5f;
            const vec3 sc = c + vec3(0, -r.y * 0.25f, r.z * 0.75f + sr.z * 0.5f);
            shapes::Ellipsoid(*mesh, sc, sr, hd.snout.color, hd.belly.value_or(hd.snout.color));
            // Nose tip.
            shapes::Ellipsoid(*mesh, sc + vec3(0, sr.y * 0.35f, sr.z * 0.9f),
                              vec3(sr.x * 0.35f, sr.y * 0.3f, sr.z * 0.2f), Darker(hd.snout.color, 0.35f));
            face = {sc, sr};
        }
        if (!hd.faceless) features::Eyes(*mesh, *glow, e, hd.eyes, p.kind == BodyKind::Crab);
        features::Ears(*mesh, e, hd.ears);
        features::Horns(*mesh, *glow, e, p.horns);
        features::Beak(*mesh, e, hd.beak);
        features::Tusks(*mesh, face, hd.tusks);
        features::Comb(*mesh, e, hd.comb);
        features::Whiskers(*mesh, face, p.whiskers);
        features::Antennae(*mesh, e, hd.antennae);
        features::Mane(*mesh, e, p.mane);
        // A faceless creature's token head (the place its bite comes from) sits well inside the body.
        const vec3 pivot =
            hd.faceless && p.kind != BodyKind::Serpent ? Inside(bodyShape, HeadPivot(), 0.6f) : HeadPivot();
        // Needs the body part to exist already, because it adds to that part's mesh.
        if (hd.neck <= 0) JoinHead(pivot);
        // The nape: the head's mesh fills its pivot, so it stays on the neck however it turns.
        const float nape = std::min({hd.width, hd.height, hd.length}) * 0.3f;
        shapes::Ellipsoid(*mesh, vec3(0), vec3(nape), hd.color, hd.belly.value_or(hd.color));
        // The index must be stored before the glow, jaw and trunk are added, since they use it as
        // their parent.
        rig.head = Add("head", rig.body, pivot, mesh);
        AddGlow("head_glow", rig.head, glow);
        BuildJaw(e, face);
        BuildTrunk(face);
    }

    // A head set beyond the body's outline gets a short thick neck out of the body to its pivot.
    void JoinHead(vec3 pivot) {
        // A serpent is measured as a ball of its first segment's radius, because its body outline
        // is stretched to the segment length.
        const features::Ellipse host = p.kind == BodyKind::Serpent && !d.spineRadius.empty()
                                           ? features::Ellipse{vec3(0), vec3(d.spineRadius[0])}
                                           : bodyShape;
        // A pivot this deep is already buried in the body and needs no link. With a half height of
        // 0.5, a pivot 0.6 above the centre measures 1.2, so a neck is built from 0.275 up to it.
        if (glm::length((pivot - host.c) / host.r) <= 0.8f) return;
        engine::Mesh& body = *model.parts[rig.body].mesh;
        const float r = std::min({p.head.width, p.head.height, p.body.width}) * 0.36f;
        const vec3 from = Inside(host, pivot, 0.55f);
        shapes::Tube(body, from, pivot, r * 1.15f, r, p.head.color, p.head.color, 8);
        shapes::Ellipsoid(body, pivot, vec3(r), p.head.color);
        // The mesh was handed to the model earlier and has just gained geometry, so it has to be
        // flagged.
        body.MarkChanged();
    }

    // Builds the lower jaw around its hinge, so all positions here are relative to the hinge and
    // not to the head. A beak replaces the fleshy jaw, while mandibles are added to either or
    // stand alone.
    void BuildJaw(const features::Ellipse& e, const features::Ellipse& face) {
        const auto& hd = p.head;
        if (hd.faceless || (hd.jaw <= 0 && hd.mandibles.length <= 0)) return;
        auto mesh = NewMesh();
        // Distance from the hinge to the front of the face. The 0.3 must match the hinge's pivot
        // below, or the jaw ends short of the mouth or past it. With no snout, a centre at 0.35
        // and radius 1 give 1.35 - 0.05 = 1.3.
        const float reach = (face.c.z + face.r.z) - (e.c.z - e.r.z * 0.3f);
        const float len = std::max(reach * hd.jaw, 0.02f);
        const vec4 color = hd.belly.value_or(Darker(hd.color, 0.9f));
        if (hd.beak.length > 0) {
            const float br = hd.beak.width > 0 ? hd.beak.width * 0.4f : hd.beak.length * 0.22f;
            shapes::Tube(*mesh, vec3(0, 0, e.r.z * 0.7f),
                         vec3(0, -hd.beak.length * 0.1f, e.r.z * 0.7f + hd.beak.length * 0.8f), br, 0,
                         hd.beak.color, Darker(hd.beak.color, 0.8f), 6);
        } else if (hd.jaw > 0) {
            // Centred at half the length with a slightly larger radius, so it covers the hinge and
            // runs just past the tip.
            shapes::Ellipsoid(*mesh, vec3(0, -e.r.y * 0.1f, len * 0.5f),
                              vec3(face.r.x * 0.8f, e.r.y * 0.28f, len * 0.55f), color, Darker(color, 0.8f));
            // A row of teeth along the front of the lower jaw.
            for (float side : {-1.0f, 1.0f})
                shapes::Tube(*mesh, vec3(side * face.r.x * 0.45f, e.r.y * 0.05f, len * 0.85f),
                             vec3(side * face.r.x * 0.45f, e.r.y * 0.05f + e.r.y * 0.3f, len * 0.9f),
                             e.r.y * 0.08f, 0, {0.96f, 0.94f, 0.86f, 1}, {0.96f, 0.94f, 0.86f, 1}, 4);
        }
        if (hd.mandibles.length > 0) {
            const float m = hd.mandibles.length;
            for (float side : {-1.0f, 1.0f}) {
                const vec3 base(side * e.r.x * 0.5f, 0, e.r.z * 0.6f);
                // Each mandible bows outwards to this point and then back in, ending 0.1 of its
                // length closer to the middle than it began.
                const vec3 mid = base + vec3(side * m * 0.35f, 0, m * 0.55f);
                shapes::Tube(*mesh, base, mid, m * 0.14f, m * 0.1f, hd.mandibles.color, hd.mandibles.color,
                             5);
                shapes::Tube(*mesh, mid, mid + vec3(-side * m * 0.45f, 0, m * 0.4f), m * 0.1f, 0,
                             hd.mandibles.color, Darker(hd.mandibles.color, 0.6f), 5);
            }
        }
        const vec3 pivot = e.c + vec3(0, -e.r.y * 0.4f, -e.r.z * 0.3f);
        shapes::Ellipsoid(*mesh, vec3(0), vec3(face.r.x * 0.5f, e.r.y * 0.18f, e.r.y * 0.18f),
                          color);  // the hinge
        rig.jaw = Add("jaw", rig.head, pivot, mesh);
    }

    void BuildTrunk(const features::Ellipse& face) {
        // Also keeps the division by the segment count below from meeting zero.
        if (p.trunk.segments <= 0) return;
        const int n = p.trunk.segments;
        const float seg = p.trunk.length / n;
        int parent = rig.head;
        // Starts low on the front of the face, so a snout carries the trunk forward with it.
        vec3 pivot = face.c + vec3(0, -face.r.y * 0.1f, face.r.z * 0.85f);
        for (int i = 0; i < n; ++i) {
            const float t = float(i) / n;
            // Down and a little forward, curling out at the tip (the angle is from straight down).
            const float fromDown = glm::radians(i == n - 1 ? 75.0f : glm::mix(25.0f, 5.0f, t));
            const vec3 dv = vec3(0, -std::cos(fromDown), std::sin(fromDown)) * seg;
            auto mesh = NewMesh();
            // Tapers towards half thickness at the tip, with each end radius equal to the next
            // segment's start.
            const float r0 = p.trunk.thickness * (1 - 0.5f * t),
                        r1 = p.trunk.thickness * (1 - 0.5f * (t + 1.0f / n));
            shapes::Tube(*mesh, vec3(0), dv, r0, r1, p.trunk.color, p.trunk.color, 7);
            shapes::Ellipsoid(*mesh, vec3(0), vec3(r0), p.trunk.color);
            parent = Add("trunk_" + std::to_string(i), parent, pivot, mesh);
            rig.trunk.push_back(parent);
            pivot = dv;
        }
    }

    // Handles two named shell types, and any other non-empty name gives a pair of covers. Only the
    // covers are recorded in the rig, so the dome and spiral move with the body.
    void BuildShell() {
        const auto& s = p.shell;
        if (s.type.empty()) return;
        const float w = p.body.width, h = p.body.height, l = p.body.length, k = s.size;
        const vec4 pattern = s.pattern.value_or(Darker(s.color, 0.7f));
        if (s.type == "dome") {
            auto mesh = NewMesh();
            // At size 1 the dome's radii are 1.2 times the body's in every direction, so it
            // encloses the body's sides.
            const features::Ellipse dome{vec3(0, h * 0.15f, 0), vec3(w * 0.6f, h * 0.6f, l * 0.6f) * k};
            shapes::Ellipsoid(*mesh, dome.c, dome.r, s.color, Darker(s.color, 0.6f), glm::quat(1, 0, 0, 0),
                              12, 8);
            shapes::Ellipsoid(*mesh, vec3(0, -h * 0.02f, 0),
                              vec3(dome.r.x * 1.04f, h * 0.12f, dome.r.z * 1.04f), pattern);
            // Plates: one on top and a ring around it.
            shapes::Ellipsoid(*mesh, dome.Surface({0, 1, 0}, 0.02f),
                              vec3(dome.r.x * 0.3f, dome.r.y * 0.1f, dome.r.z * 0.3f), pattern);
            for (int i = 0; i < 6; ++i) {
                // Six plates, 60 degrees apart.
                const float a = i * kPi / 3;
                const vec3 at = dome.Surface({std::cos(a) * 0.8f, 0.75f, std::sin(a) * 0.8f}, 0.02f);
                shapes::Ellipsoid(*mesh, at, vec3(dome.r.x * 0.22f, dome.r.y * 0.12f, dome.r.z * 0.22f),
                                  pattern);
            }
            Add("shell", rig.body, vec3(0), mesh);
        } else if (s.type == "spiral") {
            auto mesh = NewMesh();
            for (int i = 0; i < 6; ++i) {
                // Each ball is smaller than the one before, from full size down to 0.3 of it on
                // the sixth, and its distance from the axis shrinks with it.
                const float r = h * 0.75f * k * (1 - i * 0.14f);
                const float a = i * 1.25f;
                const vec3 c(std::cos(a) * r * 0.45f, h * 0.45f + i * h * 0.2f * k,
                             -l * 0.2f + std::sin(a) * r * 0.45f);
                shapes::Ellipsoid(*mesh, c, vec3(r, r * 0.85f, r), i % 2 ? pattern : s.color,
                                  Darker(s.color, 0.7f));
            }
            // The spire starts at the height a seventh ball would have, continuing the climb to a
            // point.
            shapes::Tube(*mesh, vec3(0, h * 0.45f + 6 * h * 0.2f * k, -l * 0.2f),
                         vec3(0, h * 0.6f + 7.5f * h * 0.2f * k, -l * 0.25f), h * 0.2f * k, 0, pattern,
                         s.color, 6);
            Add("shell", rig.body, vec3(0), mesh);
        } else {
            for (int side : {-1, 1}) {
                auto mesh = NewMesh();
                // Measured from the cover's pivot near the front of the back, so each cover can
                // swing open from its front end.
                const vec3 c(side * w * 0.2f, 0, -l * 0.42f), r = vec3(w * 0.3f, h * 0.34f, l * 0.5f) * k;
                shapes::Ellipsoid(*mesh, c, r, s.color, Darker(s.color, 0.6f));
                for (int i = 0; i < 3; ++i)
                    shapes::Ellipsoid(*mesh,
                                      c + vec3(side * r.x * 0.25f, r.y * 0.85f, r.z * (0.4f - 0.4f * i)),
                                      vec3(r.x * 0.18f, r.y * 0.2f, r.z * 0.12f), pattern);
                const int part = Add(side < 0 ? "shell_l" : "shell_r", rig.body,
                                     vec3(side * w * 0.03f, h * 0.3f, l * 0.38f), mesh);
                (side < 0 ? rig.shellL : rig.shellR) = part;
            }
        }
    }

    // A serpent coiled around the body: round the left side from the back, then rearing up at the front.
    void BuildSnake() {
        const auto& s = p.snake;
        if (s.segments <= 0) return;
        const float w = p.body.width, h = p.body.height, l = p.body.length;
        // The last three segments rear up and the rest form the coil. Eight segments give five and
        // three. The coil counts as at least two, so very short snakes have no raised part.
        const int n = s.segments, ring = std::max(2, n - 3);
        // Slightly wider than the body's half width and half length, and widened further by a
        // large shell. A size below 1 doesn't tighten the coil.
        const float Rx = w * 0.62f * std::max(1.0f, p.shell.size),
                    Rz = l * 0.62f * std::max(1.0f, p.shell.size);
        auto at = [&](float theta) { return vec3(Rx * std::sin(theta), -h * 0.05f, Rz * std::cos(theta)); };
        // Half a turn, from behind the body, past negative x, to the front.
        const float th0 = glm::radians(-200.0f), th1 = glm::radians(-20.0f);
        int parent = rig.body;
        // The tail end starts inside the body, so the coil grows out of it.
        vec3 pos = Inside(bodyShape, at(th0), 0.8f), pivot = pos;
        const float seg = s.length / n;
        for (int i = 0; i < n; ++i) {
            vec3 dv;
            if (i < ring) {
                // Measured from the actual position, not the previous ring point, so the first
                // link also covers the way out of the body. Coil links are as long as the arc
                // requires; the snake's length sets only the raised ones.
                dv = at(glm::mix(th0, th1, float(i + 1) / ring)) - pos;
            } else {
                // Each raised link leans further forward than the one below it. Normalising keeps
                // their lengths equal.
                dv = glm::normalize(vec3(0.25f, 1.0f, 0.45f) + vec3(0, 0, 0.5f * (i - ring))) * seg;
            }
            const float r = s.thickness * (i < ring ? 1.0f - 0.3f * float(i) / ring : 0.7f);
            auto mesh = NewMesh();
            shapes::Tube(*mesh, vec3(0), dv, r, r * 0.95f, s.color, s.color, 7);
            shapes::Ellipsoid(*mesh, vec3(0), vec3(r), s.color, s.belly.value_or(s.color));
            parent = Add("snake_" + std::to_string(i), parent, pivot, mesh);
            rig.snake.push_back(parent);
            // pos tracks the place in body space for the ring calculation, while the pivot stays
            // relative to the parent.
            pos += dv;
            pivot = dv;
        }
        auto head = NewMesh(), glow = NewMesh();
        // The head reaches back past its pivot by 0.6 of the thickness, so it overlaps the end of
        // the last link.
        const features::Ellipse e{vec3(0, 0, s.thickness * 1.2f),
                                  vec3(s.thickness * 1.2f, s.thickness * 0.9f, s.thickness * 1.8f)};
        shapes::Ellipsoid(*head, e.c, e.r, s.color, s.belly.value_or(s.color));
        EyePlan eyes;
        eyes.size = s.thickness * 0.35f;
        // The snake borrows the eye colour and glow of the main head.
        eyes.color = p.head.eyes.color;
        eyes.glow = p.head.eyes.glow;
        eyes.spread = 0.8f;
        features::Eyes(*head, *glow, e, eyes, false);
        shapes::Tube(*head, e.c + vec3(0, -e.r.y * 0.3f, e.r.z * 0.9f),
                     e.c + vec3(0, -e.r.y * 0.5f, e.r.z * 1.5f), s.thickness * 0.08f, 0,
                     {0.8f, 0.1f, 0.1f, 1}, {0.8f, 0.1f, 0.1f, 1}, 4);
        const int hp = Add("snake_head", parent, pivot, head);
        AddGlow("snake_head_glow", hp, glow);
        // The head comes last in the list, after all the body links.
        rig.snake.push_back(hp);
        (void)h;
    }

    // Scales pivots and vertices together, so proportions hold and the parts need no scale of
    // their own. It must run once, after all parts exist. Two parts sharing one mesh would have it
    // scaled twice, so each part needs its own.
    void Finish() {
        const float s = p.size;
        for (auto& part : model.parts) {
            part.pivot *= s;
            if (part.mesh) {
                for (auto& v : part.mesh->positions) v *= s;
                part.mesh->MarkChanged();
            }
        }
        rig.scale = s;
        // These lengths were stored at unit size and must follow the geometry. At size 2, a body
        // height of 1.22 becomes 2.44.
        rig.bodyHeight *= s;
        rig.bodyLength *= s;
        rig.legLength *= s;
        for (LegRig& leg : rig.legs) leg.length *= s;
        auto body = std::make_shared<engine::Material>(p.glow ? "Custom/InnerGloss" : "Standard");
        if (p.glow) {
            body->SetFloat("_FresnelBright", 0.8f);
            body->SetColor("_RimColor", *p.glow);
        }
        // The order matters because parts refer to materials by index, and Add uses index 0 unless
        // told otherwise.
        model.materials = {body, std::make_shared<engine::Material>("Unlit/Color")};
    }
};

// Created on first use, which avoids depending on the initialisation order of globals.
std::map<std::string, BuiltModel>& Cache() {
    static std::map<std::string, BuiltModel> cache;
    return cache;
}
}  // namespace

// Builds afresh on each call, without reading or filling the cache.
BuiltModel ModelBuilder::Build(const BodyPlan& plan) { return Builder(plan).Run(); }

// Looks up by name alone, so a plan changed under the same name still returns the earlier model
// until the cache is cleared. The reference survives later insertions, since a map doesn't move
// its entries.
const BuiltModel& ModelBuilder::Cached(const BodyPlan& plan) {
    auto it = Cache().find(plan.name);
    if (it == Cache().end()) it = Cache().emplace(plan.name, Build(plan)).first;
    return it->second;
}

// Destroys the stored models, so references obtained from Cached must not be used afterwards.
void ModelBuilder::ClearCache() { Cache().clear(); }
