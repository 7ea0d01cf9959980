#include "content/models/ModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/models/CreatureFeatures.h"
#include "content/models/ShapeKit.h"

namespace {
using glm::vec3;
using glm::vec4;
using MeshPtr = std::shared_ptr<engine::Mesh>;
constexpr float kPi = 3.14159265f;

vec4 Darker(vec4 c, float f) { return {vec3(c) * f, c.a}; }
MeshPtr NewMesh() { return std::make_shared<engine::Mesh>(); }

class Builder {
  public:
    explicit Builder(const BodyPlan& p) : p(p) {}

    BuiltModel Run() {
        rig.kind = p.kind;
        rig.canFly = p.canFly;
        rig.root = Add("root", -1, vec3(0), nullptr);
        if (p.kind == BodyKind::Egg) {
            BuildEgg();
        } else {
            BuildBody();
            BuildHead();
            BuildLegs();
            BuildArms();
            BuildTails();
            BuildWings();
            BuildSideFins();
            BuildShell();
            BuildSnake();
        }
        Finish();
        return {std::move(model), std::move(rig)};
    }

  private:
    const BodyPlan& p;
    engine::Model model;
    CreatureRig rig;
    float bodyY = 0, hipY = 0;  // body centre above ground; hips below the body centre (negative)
    features::Ellipse bodyShape;

    int Add(std::string name, int parent, vec3 pivot, MeshPtr mesh, int material = 0) {
        if (mesh && mesh->positions.empty()) mesh = nullptr;
        return model.AddPart(std::move(name), parent, pivot, std::move(mesh), material);
    }
    // A glowing (unlit) companion part at the same place, when it has anything in it.
    void AddGlow(const std::string& name, int parent, const MeshPtr& glow) {
        if (!glow->positions.empty()) Add(name, parent, vec3(0), glow, 1);
    }

    float L() const { return p.legs.count > 0 ? p.legs.length : 0; }
    bool BentLegs() const { return p.kind == BodyKind::Crab || p.kind == BodyKind::Insect; }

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
        if (p.kind == BodyKind::Serpent && p.legs.count > 0) hipY = -p.body.width * 0.3f;
        bodyY = p.legs.count > 0 ? L() - hipY : (p.lift > 0 ? p.lift : h * 0.5f);
        bodyY += p.hover;
        rig.bodyHeight = bodyY;
        rig.bodyLength = l;
        rig.legLength = L();
        if (p.kind == BodyKind::Serpent) {
            BuildSpine();
            return;
        }
        auto mesh = NewMesh();
        bodyShape = {vec3(0), vec3(w, h, l) * 0.5f};
        shapes::Ellipsoid(*mesh, vec3(0), bodyShape.r, p.body.color, p.body.belly.value_or(p.body.color),
                          glm::quat(1, 0, 0, 0), 12, 8);
        features::Marks(*mesh, bodyShape, p.marks);
        features::Spikes(*mesh, bodyShape, p.mane);
        features::FixedFins(*mesh, bodyShape, p.fins);
        if (p.head.neck > 0 && p.head.length > 0) {
            const vec3 from = NeckBase();
            shapes::Tube(*mesh, from, HeadPivot(), std::min(p.head.width, w) * 0.32f,
                         std::min(p.head.width, w) * 0.26f, p.head.color, p.head.color, 8);
        }
        rig.body = Add("body", rig.root, vec3(0, bodyY, 0), mesh);
        if (p.rear.length > 0) {
            auto rear = NewMesh();
            const vec3 r = vec3(p.rear.width, p.rear.height, p.rear.length) * 0.5f;
            shapes::Ellipsoid(*rear, vec3(0, r.y * 0.15f, -r.z * 0.9f), r, p.rear.color,
                              p.rear.belly.value_or(p.rear.color));
            rig.rear = Add("rear", rig.body, vec3(0, h * 0.05f, -l * 0.42f), rear);
        }
    }

    // A serpent's body is a chain of segments bending gently side to side at rest.
    void BuildSpine() {
        const float w = p.body.width, l = p.body.length;
        const int n = std::clamp(int(std::round(l / (w * 1.1f))), 6, 18);
        const float seg = l / n;
        int parent = rig.root;
        vec3 pivot(0, bodyY, l * 0.35f);
        for (int i = 0; i < n; ++i) {
            const float t = float(i) / n, t1 = float(i + 1) / n;
            const float r0 = w * 0.5f * (1 - 0.75f * t * t), r1 = w * 0.5f * (1 - 0.75f * t1 * t1);
            const float yaw = 22.0f * std::sin(i * 0.9f);
            const vec3 d = glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0)) * vec3(0, 0, -seg);
            auto mesh = NewMesh();
            const vec4 c0 = glm::mix(p.body.color, p.tail.tip.value_or(p.body.color), t * t);
            shapes::Tube(*mesh, vec3(0), d, r0, r1, c0, c0, 9);
            shapes::Ellipsoid(*mesh, vec3(0), vec3(r0), c0, p.body.belly.value_or(c0));
            if (p.mane.spikes > 0 && i % 2 == 0 && i < n - 1)
                shapes::Tube(*mesh, vec3(0, r0 * 0.8f, 0),
                             vec3(0, r0 * 0.8f + p.mane.spikeLength, -seg * 0.3f), r0 * 0.35f, 0,
                             p.mane.spikeColor.value_or(p.mane.color),
                             p.mane.spikeColor.value_or(p.mane.color), 5);
            if (p.mane.size > 0 && i < n - 2)
                shapes::Ellipsoid(*mesh, vec3(0, r0 * 0.85f, -seg * 0.5f),
                                  vec3(r0 * 0.35f, p.mane.size * 0.7f, seg * 0.45f), p.mane.color);
            const int part = Add(i == 0 ? "body" : "spine_" + std::to_string(i), parent, pivot, mesh);
            if (i == 0)
                rig.body = part;
            else
                rig.spine.push_back(part);
            parent = part;
            pivot = d;
        }
        bodyShape = {vec3(0), vec3(w * 0.5f, w * 0.5f, seg)};
    }

    vec3 NeckBase() const {
        const float h = p.body.height, l = p.body.length;
        if (p.kind == BodyKind::Biped) return {0, h * 0.35f, l * 0.05f};
        return {0, h * 0.18f, l * 0.36f};
    }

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
        if (hd.length <= 0) return;
        const vec3 r = vec3(hd.width, hd.height, hd.length) * 0.5f;
        vec3 c(0, 0, r.z * 0.35f);
        if (p.kind == BodyKind::Biped) c = {0, r.y * 0.75f, r.z * 0.15f};
        if (p.kind == BodyKind::Bird) c = {0, r.y * 0.3f, r.z * 0.3f};
        if (p.kind == BodyKind::Fish) c = {0, 0, r.z * 0.4f};
        if (p.kind == BodyKind::Serpent) c = {0, r.y * 0.2f, r.z * 0.7f};
        const features::Ellipse e{c, r};
        auto mesh = NewMesh(), glow = NewMesh();
        shapes::Ellipsoid(*mesh, c, r, hd.color, hd.belly.value_or(hd.color));
        features::Ellipse face = e;
        if (hd.snout.length > 0) {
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
        rig.head = Add("head", rig.body, HeadPivot(), mesh);
        AddGlow("head_glow", rig.head, glow);
        BuildJaw(e, face);
        BuildTrunk(face);
    }

    void BuildJaw(const features::Ellipse& e, const features::Ellipse& face) {
        const auto& hd = p.head;
        if (hd.faceless || (hd.jaw <= 0 && hd.mandibles.length <= 0)) return;
        auto mesh = NewMesh();
        const float reach = (face.c.z + face.r.z) - (e.c.z - e.r.z * 0.3f);
        const float len = std::max(reach * hd.jaw, 0.02f);
        const vec4 color = hd.belly.value_or(Darker(hd.color, 0.9f));
        if (hd.beak.length > 0) {
            const float br = hd.beak.width > 0 ? hd.beak.width * 0.4f : hd.beak.length * 0.22f;
            shapes::Tube(*mesh, vec3(0, 0, e.r.z * 0.7f),
                         vec3(0, -hd.beak.length * 0.1f, e.r.z * 0.7f + hd.beak.length * 0.8f), br, 0,
                         hd.beak.color, Darker(hd.beak.color, 0.8f), 6);
        } else if (hd.jaw > 0) {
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
                const vec3 mid = base + vec3(side * m * 0.35f, 0, m * 0.55f);
                shapes::Tube(*mesh, base, mid, m * 0.14f, m * 0.1f, hd.mandibles.color, hd.mandibles.color,
                             5);
                shapes::Tube(*mesh, mid, mid + vec3(-side * m * 0.45f, 0, m * 0.4f), m * 0.1f, 0,
                             hd.mandibles.color, Darker(hd.mandibles.color, 0.6f), 5);
            }
        }
        const vec3 pivot = e.c + vec3(0, -e.r.y * 0.4f, -e.r.z * 0.3f);
        rig.jaw = Add("jaw", rig.head, pivot, mesh);
    }

    void BuildTrunk(const features::Ellipse& face) {
        if (p.trunk.segments <= 0) return;
        const int n = p.trunk.segments;
        const float seg = p.trunk.length / n;
        int parent = rig.head;
        vec3 pivot = face.c + vec3(0, -face.r.y * 0.1f, face.r.z * 0.85f);
        for (int i = 0; i < n; ++i) {
            const float t = float(i) / n;
            // Down and a little forward, curling out at the tip (the angle is from straight down).
            const float fromDown = glm::radians(i == n - 1 ? 75.0f : glm::mix(25.0f, 5.0f, t));
            const vec3 d = vec3(0, -std::cos(fromDown), std::sin(fromDown)) * seg;
            auto mesh = NewMesh();
            const float r0 = p.trunk.thickness * (1 - 0.5f * t),
                        r1 = p.trunk.thickness * (1 - 0.5f * (t + 1.0f / n));
            shapes::Tube(*mesh, vec3(0), d, r0, r1, p.trunk.color, p.trunk.color, 7);
            shapes::Ellipsoid(*mesh, vec3(0), vec3(r0), p.trunk.color);
            parent = Add("trunk_" + std::to_string(i), parent, pivot, mesh);
            rig.trunk.push_back(parent);
            pivot = d;
        }
    }

    // Hip places: rows of pairs from front to back; an odd leg stands under the middle.
    void BuildLegs() {
        const int n = p.legs.count;
        if (n <= 0) return;
        const int rows = n / 2;
        const float w = p.body.width, l = p.body.length;
        int side_i = 0;
        for (int i = 0; i < n; ++i) {
            const bool middle = (n % 2 == 1) && i == n - 1;
            const int row = middle ? rows / 2 : i / 2;
            const int side = middle ? 0 : (i % 2 == 0 ? -1 : 1);
            const float along = rows <= 1 ? 0.0f : 1.0f - 2.0f * row / float(rows - 1);
            float z = along * p.legs.span * l * 0.5f;
            if (middle) z = -l * 0.1f;
            int parent = rig.body;
            vec3 hip(side * p.legs.spread * w * 0.5f, hipY, z);
            if (p.kind == BodyKind::Serpent) {
                // Dragons carry their legs on the spine: front pair near the head, the rest further back.
                const int seg =
                    rig.spine.empty() ? -1 : rig.spine[std::min<int>(rig.spine.size() - 1, 1 + row * 3)];
                parent = row == 0 ? rig.body : seg;
                hip = {side * w * 0.45f, hipY, 0};
            }
            if (BentLegs()) hip.x = side * w * 0.45f;
            auto mesh = NewMesh();
            if (BentLegs())
                BentLeg(*mesh, side, along);
            else
                StraightLeg(*mesh);
            const std::string name =
                middle ? "leg_m" : std::string("leg_") + (side < 0 ? "l" : "r") + std::to_string(row);
            LegRig leg;
            leg.part = Add(name, parent, hip, mesh);
            leg.side = side;
            leg.row = row;
            leg.bent = BentLegs();
            // Trot for four legs (diagonals together), a tripod for six and more, alternate for two.
            leg.phase = (((row + (side < 0 ? 0 : 1)) % 2) == 0) ? 0.0f : 0.5f;
            if (middle) leg.phase = 0.25f;
            rig.legs.push_back(leg);
            ++side_i;
        }
    }

    void StraightLeg(engine::Mesh& m) {
        const float len = L(), t = p.legs.thickness;
        const vec4 c = p.legs.color, foot = p.legs.foot.value_or(Darker(c, 0.7f));
        if (p.kind == BodyKind::Bird) {
            shapes::Tube(m, vec3(0), vec3(0, -len + t * 0.5f, 0), t, t * 0.8f, c, c, 6);
            for (float a : {-30.0f, 0.0f, 30.0f}) {
                const vec3 d = glm::angleAxis(glm::radians(a), vec3(0, 1, 0)) * vec3(0, 0, t * 4.0f);
                shapes::Tube(m, vec3(0, -len + t * 0.6f, 0), vec3(0, -len + t * 0.3f, 0) + d, t * 0.7f,
                             t * 0.3f, foot, foot, 5);
            }
            shapes::Tube(m, vec3(0, -len + t * 0.6f, 0), vec3(0, -len + t * 0.3f, -t * 2.0f), t * 0.6f,
                         t * 0.3f, foot, foot, 5);
            return;
        }
        shapes::Ellipsoid(m, vec3(0, -len * 0.22f, 0), vec3(t * 1.5f, len * 0.32f, t * 1.7f), c,
                          Darker(c, 0.85f));
        shapes::Tube(m, vec3(0, -len * 0.2f, 0), vec3(0, -len + t * 0.5f, t * 0.15f), t, t * 0.72f, c, c, 7);
        shapes::Ellipsoid(m, vec3(0, -len + t * 0.45f, t * 0.45f), vec3(t * 1.05f, t * 0.5f, t * 1.4f), foot);
    }

    // Out and up to the knee, then down to the ground: the spread stance of crabs and beetles.
    void BentLeg(engine::Mesh& m, int side, float along) {
        const float len = L(), t = p.legs.thickness;
        const float reach = p.legs.reach > 0 ? p.legs.reach : p.body.width * 0.45f;
        const vec4 c = p.legs.color, foot = p.legs.foot.value_or(Darker(c, 0.7f));
        const vec3 knee(side * reach, len * 0.4f, along * reach * 0.35f);
        const vec3 tip(side * reach * 1.45f, -len, along * reach * 0.7f);
        shapes::Tube(m, vec3(0), knee, t, t * 0.85f, c, c, 6);
        shapes::Ellipsoid(m, knee, vec3(t * 0.95f), c);
        shapes::Tube(m, knee, tip, t * 0.85f, t * 0.25f, c, foot, 6);
    }

    void BuildArms() {
        const auto& a = p.arms;
        if (a.length <= 0) return;
        const float w = p.body.width, h = p.body.height, l = p.body.length;
        for (int side : {-1, 1}) {
            auto mesh = NewMesh();
            const vec4 hand = a.hand.value_or(Darker(a.color, 0.8f));
            vec3 pivot, wrist;
            if (p.kind == BodyKind::Crab || a.claw > 0) {
                pivot = {side * w * 0.38f, h * 0.05f, l * 0.4f};
                if (p.kind == BodyKind::Biped) pivot = {side * w * 0.5f, h * 0.28f, 0};
                const vec3 elbow(side * a.length * 0.4f, h * 0.1f, a.length * 0.3f);
                wrist = vec3(side * a.length * 0.45f, h * 0.15f, a.length * 0.75f);
                shapes::Tube(*mesh, vec3(0), elbow, a.thickness, a.thickness * 0.9f, a.color, a.color, 6);
                shapes::Tube(*mesh, elbow, wrist, a.thickness * 0.9f, a.thickness, a.color, a.color, 6);
                const float k = std::max(a.claw, a.thickness * 2);
                shapes::Ellipsoid(*mesh, wrist + vec3(0, 0, k * 0.5f), vec3(k * 0.5f, k * 0.38f, k * 0.75f),
                                  hand, Darker(hand, 0.8f));
                // The fixed lower finger; the upper one is the moving pincer.
                shapes::Tube(*mesh, wrist + vec3(0, -k * 0.12f, k * 1.05f),
                             wrist + vec3(-side * k * 0.1f, -k * 0.05f, k * 1.8f), k * 0.2f, 0, hand,
                             Darker(hand, 0.6f), 5);
                const int arm = Add(side < 0 ? "arm_l" : "arm_r", rig.body, pivot, mesh);
                auto pincer = NewMesh();
                shapes::Tube(*pincer, vec3(0), vec3(-side * k * 0.1f, k * 0.02f, k * 0.8f), k * 0.22f, 0,
                             hand, Darker(hand, 0.6f), 5);
                const int pin = Add(side < 0 ? "pincer_l" : "pincer_r", arm,
                                    wrist + vec3(0, k * 0.15f, k * 1.05f), pincer);
                (side < 0 ? rig.armL : rig.armR) = arm;
                (side < 0 ? rig.pincerL : rig.pincerR) = pin;
                continue;
            }
            pivot = {side * w * 0.5f, h * 0.28f, 0};
            const vec3 elbow(side * a.thickness * 0.5f, -a.length * 0.5f, a.length * 0.08f);
            wrist = {side * a.thickness * 0.3f, -a.length, a.length * 0.18f};
            shapes::Ellipsoid(*mesh, vec3(0, -a.length * 0.2f, 0),
                              vec3(a.thickness * 1.4f, a.length * 0.3f, a.thickness * 1.4f), a.color);
            shapes::Tube(*mesh, elbow, wrist, a.thickness * 1.05f, a.thickness * 0.85f, a.color, a.color, 6);
            shapes::Ellipsoid(*mesh, wrist, vec3(a.thickness * 1.3f), hand);
            for (int f = -1; f <= 1; ++f)
                shapes::Tube(*mesh,
                             wrist + vec3(f * a.thickness * 0.6f, -a.thickness * 0.5f, a.thickness * 0.6f),
                             wrist + vec3(f * a.thickness * 0.7f, -a.thickness * 1.6f, a.thickness * 1.3f),
                             a.thickness * 0.3f, 0, Darker(hand, 0.6f), Darker(hand, 0.4f), 4);
            (side < 0 ? rig.armL : rig.armR) = Add(side < 0 ? "arm_l" : "arm_r", rig.body, pivot, mesh);
        }
    }

    void BuildTails() {
        const auto& t = p.tail;
        if (t.count <= 0) return;
        const float h = p.body.height, l = p.body.length;
        int root = rig.body;
        vec3 base(0, h * 0.12f, -l * 0.45f);
        if (p.kind == BodyKind::Biped) base = {0, -h * 0.3f, -l * 0.38f};
        if (p.kind == BodyKind::Fish) base = {0, 0, -l * 0.46f};
        if (p.kind == BodyKind::Serpent && !rig.spine.empty()) {
            root = rig.spine.back();
            base = vec3(0);
        }
        if (rig.rear >= 0) {
            root = rig.rear;
            base = {0, p.rear.height * 0.2f, -p.rear.length * 0.9f};
        }
        const float seg = t.length / t.segments;
        for (int k = 0; k < t.count; ++k) {
            const float yaw = t.count <= 1 ? 0.0f : -t.spread * 0.5f + t.spread * k / float(t.count - 1);
            // Several tails also fan upward, so nine fox tails read as a crown rather than a heap.
            const float liftK =
                t.count <= 1 ? 0.0f : 18.0f * std::abs(std::cos(kPi * k / float(t.count - 1) - kPi * 0.5f));
            std::vector<int> chain;
            int parent = root;
            vec3 pivot = base;
            for (int i = 0; i < t.segments; ++i) {
                const float f0 = float(i) / t.segments, f1 = float(i + 1) / t.segments;
                const float pitch = t.lift + liftK + t.curl * i;
                const vec3 d = glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0)) *
                               (glm::angleAxis(glm::radians(pitch), vec3(1, 0, 0)) * vec3(0, 0, -seg));
                const float r0 = t.thickness * glm::mix(1.0f, t.taper, f0),
                            r1 = t.thickness * glm::mix(1.0f, t.taper, f1);
                const vec4 tip = t.tip.value_or(t.color);
                const vec4 c0 = glm::mix(t.color, tip, std::pow(f0, 2.0f)),
                           c1 = glm::mix(t.color, tip, std::pow(f1, 2.0f));
                auto mesh = NewMesh();
                if (t.fluffy) {
                    const float fr = (r0 + r1) * 0.5f * 1.5f;
                    shapes::Ellipsoid(*mesh, d * 0.5f, vec3(fr, fr, seg * 0.72f), c0, c1,
                                      shapes::FromUp(d) * glm::angleAxis(kPi * 0.5f, vec3(1, 0, 0)));
                } else {
                    shapes::Tube(*mesh, vec3(0), d, r0, r1, c0, c1, 7);
                    shapes::Ellipsoid(*mesh, vec3(0), vec3(r0), c0);
                }
                if (i == t.segments - 1) TailTip(*mesh, d, r1, tip);
                const std::string name = t.count == 1 ? "tail_" + std::to_string(i)
                                                      : "tail_" + std::to_string(k) + "_" + std::to_string(i);
                parent = Add(name, parent, pivot, mesh);
                chain.push_back(parent);
                pivot = d;
            }
            rig.tails.push_back(chain);
        }
    }

    void TailTip(engine::Mesh& m, vec3 d, float r, vec4 color) {
        const auto& t = p.tail;
        const vec3 dir = glm::normalize(d);
        if (t.stinger > 0) {
            const vec3 bulb = d + dir * t.stinger * 0.3f;
            shapes::Ellipsoid(m, bulb, vec3(t.stinger * 0.3f), color);
            shapes::Tube(m, bulb, bulb + glm::normalize(dir + vec3(0, -1.2f, 0)) * t.stinger,
                         t.stinger * 0.15f, 0, Darker(color, 0.6f), {0.1f, 0.05f, 0.05f, 1}, 5);
        }
        if (t.fan > 0) {
            const float f = t.fan;
            const vec3 side = glm::normalize(glm::cross(dir, vec3(0, 1, 0)) + vec3(1e-4f, 0, 0));
            const bool vertical = p.kind == BodyKind::Fish && p.body.height > p.body.width;
            const vec3 across = vertical ? vec3(0, 1, 0) : side;
            shapes::Plate(m, d - across * r, d + across * r, d + dir * f * 0.9f + across * f * 0.6f,
                          d + dir * f * 0.9f - across * f * 0.6f, f * 0.05f, color, Darker(color, 0.7f));
            if (p.kind == BodyKind::Bird)
                for (float s : {-1.0f, 1.0f})
                    shapes::Plate(m, d, d + across * s * r, d + dir * f * 0.8f + across * s * f * 0.9f,
                                  d + dir * f * 1.1f + across * s * f * 0.3f, f * 0.04f, color,
                                  Darker(color, 0.7f));
        }
        if (t.fluffy) shapes::Ellipsoid(m, d, vec3(r * 1.3f), color);
    }

    void BuildWings() {
        const auto& w = p.wings;
        if (w.pairs <= 0) return;
        const float bw = p.body.width, h = p.body.height, l = p.body.length;
        for (int j = 0; j < w.pairs; ++j) {
            for (int side : {-1, 1}) {
                const float s = w.span * (j == 0 ? 1.0f : 0.8f), c = w.chord * (j == 0 ? 1.0f : 0.85f);
                const vec4 inner = w.color, outer = w.tip.value_or(Darker(w.color, 0.8f));
                const float fs = float(side);
                auto in = NewMesh(), tip = NewMesh();
                const int material = w.glow ? 1 : 0;
                shapes::Plate(*in, vec3(0, 0, c * 0.45f), vec3(fs * s * 0.5f, c * 0.08f, c * 0.4f),
                              vec3(fs * s * 0.5f, c * 0.08f, -c * 0.55f), vec3(0, 0, -c * 0.5f), c * 0.06f,
                              inner, glm::mix(inner, outer, 0.4f));
                if (!w.feathered)
                    shapes::Tube(*in, vec3(0, 0, c * 0.45f), vec3(fs * s * 0.5f, c * 0.08f, c * 0.4f),
                                 c * 0.06f, c * 0.045f, Darker(inner, 0.6f), Darker(inner, 0.6f), 5);
                shapes::Plate(*tip, vec3(0, 0, c * 0.4f), vec3(fs * s * 0.5f, -c * 0.05f, c * 0.15f),
                              vec3(fs * s * 0.48f, -c * 0.05f, -c * 0.3f), vec3(0, 0, -c * 0.55f), c * 0.05f,
                              glm::mix(inner, outer, 0.4f), outer);
                if (w.feathered) {
                    // Long flight feathers fanning from the trailing edge.
                    for (int f = 0; f < 4; ++f) {
                        const float x = fs * s * (0.1f + 0.12f * f);
                        shapes::Plate(*tip, vec3(x, 0, -c * 0.35f), vec3(x + fs * s * 0.1f, 0, -c * 0.35f),
                                      vec3(x + fs * s * 0.16f, -c * 0.04f, -c * (0.75f + 0.05f * f)),
                                      vec3(x + fs * s * 0.04f, -c * 0.04f, -c * (0.8f + 0.05f * f)),
                                      c * 0.03f, outer, Darker(outer, 0.8f));
                    }
                } else {
                    shapes::Tube(*tip, vec3(0, 0, c * 0.4f), vec3(fs * s * 0.5f, -c * 0.05f, c * 0.15f),
                                 c * 0.045f, c * 0.02f, Darker(inner, 0.6f), Darker(inner, 0.6f), 5);
                    shapes::Tube(*tip, vec3(fs * s * 0.5f, -c * 0.05f, c * 0.15f),
                                 vec3(fs * s * 0.58f, -c * 0.05f, c * 0.3f), c * 0.03f, 0,
                                 {0.1f, 0.1f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}, 4);
                }
                vec3 pivot(fs * bw * 0.4f, h * 0.3f, l * (0.12f - 0.32f * j));
                if (p.kind == BodyKind::Bird) pivot = {fs * bw * 0.38f, h * 0.22f, l * 0.12f};
                if (p.kind == BodyKind::Serpent) pivot = {fs * bw * 0.4f, bw * 0.3f, 0};
                const int parent =
                    p.kind == BodyKind::Serpent && !rig.spine.empty() ? rig.spine[0] : rig.body;
                const std::string n = std::string("wing_") + (side < 0 ? "l" : "r") + std::to_string(j);
                const int wing = Add(n, parent, pivot, in, material);
                const int wt = Add(n + "_tip", wing, vec3(fs * s * 0.5f, c * 0.08f, 0), tip, material);
                (side < 0 ? rig.wingsL : rig.wingsR).push_back(wing);
                (side < 0 ? rig.wingTipsL : rig.wingTipsR).push_back(wt);
            }
        }
    }

    void BuildSideFins() {
        int index = 0;
        const float w = p.body.width, h = p.body.height, l = p.body.length;
        for (const FinPlan& f : p.fins) {
            if (f.at != "side") continue;
            for (int i = 0; i < f.count; ++i, ++index) {
                for (int side : {-1, 1}) {
                    const float s = f.size, fs = float(side);
                    auto mesh = NewMesh();
                    shapes::Plate(*mesh, vec3(0, 0, s * 0.35f), vec3(fs * s, -s * 0.35f, -s * 0.05f),
                                  vec3(fs * s * 0.85f, -s * 0.4f, -s * 0.5f), vec3(0, 0, -s * 0.35f),
                                  s * 0.06f, f.color, Darker(f.color, 0.7f));
                    const vec3 pivot(fs * w * 0.45f, -h * 0.15f, l * (0.2f - 0.3f * i));
                    const int part = Add(std::string("fin_") + (side < 0 ? "l" : "r") + std::to_string(index),
                                         rig.body, pivot, mesh);
                    (side < 0 ? rig.finsL : rig.finsR).push_back(part);
                }
            }
        }
    }

    void BuildShell() {
        const auto& s = p.shell;
        if (s.type.empty()) return;
        const float w = p.body.width, h = p.body.height, l = p.body.length, k = s.size;
        const vec4 pattern = s.pattern.value_or(Darker(s.color, 0.7f));
        if (s.type == "dome") {
            auto mesh = NewMesh();
            const features::Ellipse dome{vec3(0, h * 0.15f, 0), vec3(w * 0.6f, h * 0.6f, l * 0.6f) * k};
            shapes::Ellipsoid(*mesh, dome.c, dome.r, s.color, Darker(s.color, 0.6f), glm::quat(1, 0, 0, 0),
                              12, 8);
            shapes::Ellipsoid(*mesh, vec3(0, -h * 0.02f, 0),
                              vec3(dome.r.x * 1.04f, h * 0.12f, dome.r.z * 1.04f), pattern);
            // Plates: one on top and a ring around it.
            shapes::Ellipsoid(*mesh, dome.Surface({0, 1, 0}, 0.02f),
                              vec3(dome.r.x * 0.3f, dome.r.y * 0.1f, dome.r.z * 0.3f), pattern);
            for (int i = 0; i < 6; ++i) {
                const float a = i * kPi / 3;
                const vec3 at = dome.Surface({std::cos(a) * 0.8f, 0.75f, std::sin(a) * 0.8f}, 0.02f);
                shapes::Ellipsoid(*mesh, at, vec3(dome.r.x * 0.22f, dome.r.y * 0.12f, dome.r.z * 0.22f),
                                  pattern);
            }
            Add("shell", rig.body, vec3(0), mesh);
        } else if (s.type == "spiral") {
            auto mesh = NewMesh();
            for (int i = 0; i < 6; ++i) {
                const float r = h * 0.75f * k * (1 - i * 0.14f);
                const float a = i * 1.25f;
                const vec3 c(std::cos(a) * r * 0.45f, h * 0.45f + i * h * 0.2f * k,
                             -l * 0.2f + std::sin(a) * r * 0.45f);
                shapes::Ellipsoid(*mesh, c, vec3(r, r * 0.85f, r), i % 2 ? pattern : s.color,
                                  Darker(s.color, 0.7f));
            }
            shapes::Tube(*mesh, vec3(0, h * 0.45f + 6 * h * 0.2f * k, -l * 0.2f),
                         vec3(0, h * 0.6f + 7.5f * h * 0.2f * k, -l * 0.25f), h * 0.2f * k, 0, pattern,
                         s.color, 6);
            Add("shell", rig.body, vec3(0), mesh);
        } else {
            for (int side : {-1, 1}) {
                auto mesh = NewMesh();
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
        const int n = s.segments, ring = std::max(2, n - 3);
        const float Rx = w * 0.62f * std::max(1.0f, p.shell.size),
                    Rz = l * 0.62f * std::max(1.0f, p.shell.size);
        auto at = [&](float theta) { return vec3(Rx * std::sin(theta), -h * 0.05f, Rz * std::cos(theta)); };
        const float th0 = glm::radians(-200.0f), th1 = glm::radians(-20.0f);
        int parent = rig.body;
        vec3 pos = at(th0), pivot = pos;
        const float seg = s.length / n;
        for (int i = 0; i < n; ++i) {
            vec3 d;
            if (i < ring) {
                d = at(glm::mix(th0, th1, float(i + 1) / ring)) - pos;
            } else {
                d = glm::normalize(vec3(0.25f, 1.0f, 0.45f) + vec3(0, 0, 0.5f * (i - ring))) * seg;
            }
            const float r = s.thickness * (i < ring ? 1.0f - 0.3f * float(i) / ring : 0.7f);
            auto mesh = NewMesh();
            shapes::Tube(*mesh, vec3(0), d, r, r * 0.95f, s.color, s.color, 7);
            shapes::Ellipsoid(*mesh, vec3(0), vec3(r), s.color, s.belly.value_or(s.color));
            parent = Add("snake_" + std::to_string(i), parent, pivot, mesh);
            rig.snake.push_back(parent);
            pos += d;
            pivot = d;
        }
        auto head = NewMesh(), glow = NewMesh();
        const features::Ellipse e{vec3(0, 0, s.thickness * 1.2f),
                                  vec3(s.thickness * 1.2f, s.thickness * 0.9f, s.thickness * 1.8f)};
        shapes::Ellipsoid(*head, e.c, e.r, s.color, s.belly.value_or(s.color));
        EyePlan eyes;
        eyes.size = s.thickness * 0.35f;
        eyes.color = p.head.eyes.color;
        eyes.glow = p.head.eyes.glow;
        eyes.spread = 0.8f;
        features::Eyes(*head, *glow, e, eyes, false);
        shapes::Tube(*head, e.c + vec3(0, -e.r.y * 0.3f, e.r.z * 0.9f),
                     e.c + vec3(0, -e.r.y * 0.5f, e.r.z * 1.5f), s.thickness * 0.08f, 0,
                     {0.8f, 0.1f, 0.1f, 1}, {0.8f, 0.1f, 0.1f, 1}, 4);
        const int hp = Add("snake_head", parent, pivot, head);
        AddGlow("snake_head_glow", hp, glow);
        rig.snake.push_back(hp);
        (void)h;
    }

    void BuildEgg() {
        const float w = p.body.width, h = p.body.height;
        const float top = h * 0.6f, bottom = h * 0.4f,
                    crack = 0.42f;  // crack: fraction of the way down from the top
        bodyY = bottom;
        rig.bodyHeight = bodyY;
        rig.bodyLength = h;
        auto lower = NewMesh(), upper = NewMesh(), glow = NewMesh();
        const vec4 c = p.body.color, belly = p.body.belly.value_or(Darker(c, 0.8f));
        const int rings = 12, segs = 14;
        // Two shells split at the crack line; each ring band goes to the half it lies in.
        for (int half = 0; half < 2; ++half) {
            engine::Mesh& m = half == 0 ? *upper : *lower;
            const int i0 = half == 0 ? 0 : int(rings * crack), i1 = half == 0 ? int(rings * crack) : rings;
            const auto base = static_cast<std::uint32_t>(m.positions.size());
            const float yOff = half == 0 ? -(top * std::cos(kPi * crack)) : 0.0f;
            for (int i = i0; i <= i1; ++i) {
                const float th = kPi * i / rings;
                const float y = std::cos(th) * (std::cos(th) > 0 ? top : bottom);
                const float rad = std::sin(th) * w * 0.5f;
                for (int j = 0; j <= segs; ++j) {
                    const float ph = 2 * kPi * j / segs;
                    const vec3 pos(rad * std::cos(ph), y + yOff, rad * std::sin(ph));
                    const vec3 n = glm::normalize(vec3(std::sin(th) * std::cos(ph) / (w * 0.5f),
                                                       std::cos(th) / (std::cos(th) > 0 ? top : bottom),
                                                       std::sin(th) * std::sin(ph) / (w * 0.5f)));
                    m.positions.push_back(pos);
                    m.normals.push_back(n);
                    m.colors.push_back(glm::mix(c, belly, glm::clamp(0.5f - n.y, 0.0f, 1.0f)));
                }
            }
            const std::uint32_t row = segs + 1;
            for (int i = 0; i < i1 - i0; ++i)
                for (int j = 0; j < segs; ++j) {
                    const std::uint32_t a = base + i * row + j, b = base + (i + 1) * row + j, cc = b + 1,
                                        d = a + 1;
                    m.indices.insert(m.indices.end(), {a, cc, b, a, d, cc});
                }
        }
        const float crackY = top * std::cos(kPi * crack);
        const features::Ellipse whole{vec3(0, (top - bottom) * 0.5f, 0),
                                      vec3(w * 0.5f, (top + bottom) * 0.5f, w * 0.5f)};
        if (p.marks.type == "spots") {
            auto spots = NewMesh();
            features::Marks(*spots, whole, p.marks);
            // Each spot goes with the half it sits on, so it opens with the shell.
            for (std::size_t t = 0; t + 2 < spots->indices.size(); t += 3) {
                const bool onTop = spots->positions[spots->indices[t]].y > crackY;
                engine::Mesh& m = onTop ? *upper : *lower;
                for (int k = 0; k < 3; ++k) {
                    const auto v = spots->indices[t + k];
                    m.positions.push_back(spots->positions[v] - (onTop ? vec3(0, crackY, 0) : vec3(0)));
                    m.normals.push_back(spots->normals[v]);
                    m.colors.push_back(spots->colors[v]);
                    m.indices.push_back(static_cast<std::uint32_t>(m.positions.size() - 1));
                }
            }
        } else if (p.marks.type == "stripes") {
            for (int i = 0; i < p.marks.count; ++i) {
                const float y = -bottom * 0.6f + (crackY + bottom * 0.6f) * 0.9f * (i + 0.5f) / p.marks.count;
                const float k = y > 0 ? y / top : y / bottom;
                shapes::Ellipsoid(*lower, vec3(0, y, 0),
                                  vec3(w * 0.5f * std::sqrt(std::max(0.05f, 1 - k * k)) * 1.03f, h * 0.03f,
                                       w * 0.5f * std::sqrt(std::max(0.05f, 1 - k * k)) * 1.03f),
                                  p.marks.color);
            }
        }
        if (p.glow) {
            // Glowing cracks running down from the crack line.
            for (int i = 0; i < 5; ++i) {
                const float a = i * 2 * kPi / 5 + 0.3f;
                vec3 prev;
                for (int s = 0; s <= 3; ++s) {
                    const float y = crackY - s * h * 0.12f;
                    const float k = y > 0 ? y / top : y / bottom;
                    const float rr = w * 0.5f * std::sqrt(std::max(0.02f, 1 - k * k)) * 1.01f;
                    const float aa = a + (s % 2 ? 0.12f : -0.12f);
                    const vec3 q(rr * std::cos(aa), y, rr * std::sin(aa));
                    if (s > 0) shapes::Tube(*glow, prev, q, h * 0.018f, h * 0.012f, *p.glow, *p.glow, 4);
                    prev = q;
                }
            }
        }
        rig.body = Add("body", rig.root, vec3(0, bodyY, 0), lower);
        AddGlow("body_glow", rig.body, glow);
        rig.eggTop = Add("shell_top", rig.body, vec3(0, crackY, 0), upper);
        bodyShape = whole;
    }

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
        rig.bodyHeight *= s;
        rig.bodyLength *= s;
        rig.legLength *= s;
        auto body = std::make_shared<engine::Material>(p.glow ? "Custom/InnerGloss" : "Standard");
        if (p.glow) {
            body->SetFloat("_FresnelBright", 0.8f);
            body->SetColor("_RimColor", *p.glow);
        }
        model.materials = {body, std::make_shared<engine::Material>("Unlit/Color")};
    }
};

std::map<std::string, BuiltModel>& Cache() {
    static std::map<std::string, BuiltModel> cache;
    return cache;
}
}  // namespace

BuiltModel ModelBuilder::Build(const BodyPlan& plan) { return Builder(plan).Run(); }

const BuiltModel& ModelBuilder::Cached(const BodyPlan& plan) {
    auto it = Cache().find(plan.name);
    if (it == Cache().end()) it = Cache().emplace(plan.name, Build(plan)).first;
    return it->second;
}

void ModelBuilder::ClearCache() { Cache().clear(); }
