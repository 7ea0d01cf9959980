// The eggs: a turned shell split at the crack line into a lower half (the "body") and a cap
// ("shell_top") that springs off when the egg breaks, each with its own surface by the plan's
// marking: "cracks" (basalt laced with glowing lava), "frost" (ice with crystal shards and a rime
// cap), "scales" (rows of overlapping scale plates), "flames" (a gold band with tongues of fire).
// Decorations are modelled over the whole egg and each triangle goes with the half it sits on, so
// the cap takes its share along when it opens.
#include <algorithm>
#include <cmath>

#include "content/models/ModelDraft.h"
#include "content/models/ShapeKit.h"

namespace {
using glm::vec3;
using glm::vec4;
constexpr float kPi = 3.14159265f;

struct Shell {
    float top, bottom, halfWidth;
    float point = 0;  // narrowing of the upper half (0 round, 1 pointed)
    // Radius of the turned profile at height y (0 is the widest ring).
    float Radius(float y) const {
        const float k = y > 0 ? y / top : -y / bottom;
        const float round = std::sqrt(std::max(0.0f, 1 - k * k));
        return halfWidth * (y > 0 ? glm::mix(round, round * (1 - 0.35f * k), point) : round);
    }
    vec3 At(float y, float angle, float out = 1) const {
        const float r = Radius(y) * out;
        return {r * std::cos(angle), y, r * std::sin(angle)};
    }
    vec3 Normal(float y, float angle) const {
        const float e = (top + bottom) * 0.01f;
        const float dr = (Radius(std::min(y + e, top)) - Radius(std::max(y - e, -bottom))) / (2 * e);
        return glm::normalize(vec3(std::cos(angle), -dr, std::sin(angle)));
    }
};

// Low-frequency bumps, the same for every copy.
float Lump(float y, float a) {
    return 0.035f * std::sin(a * 5 + y * 9) + 0.025f * std::sin(a * 11 - y * 17 + 1.3f);
}

void TurnShell(engine::Mesh& m, const Shell& s, vec4 top, vec4 bottom, bool lumpy, int segs, int rings) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int i = 0; i <= rings; ++i) {
        const float th = kPi * float(i) / float(rings);
        const float y = std::cos(th) > 0 ? std::cos(th) * s.top : std::cos(th) * s.bottom;
        for (int j = 0; j <= segs; ++j) {
            const float a = 2 * kPi * float(j % segs) / float(segs);
            const float out = lumpy && i > 0 && i < rings ? 1 + Lump(y, a) : 1.0f;
            const vec3 n = s.Normal(y, a);
            m.positions.push_back(s.At(y, a, out));
            m.normals.push_back(i == 0 ? vec3(0, 1, 0) : i == rings ? vec3(0, -1, 0) : n);
            const float k = glm::clamp(0.5f - n.y * 0.8f, 0.0f, 1.0f);
            m.colors.push_back(glm::mix(top, bottom, k * k));
        }
    }
    const std::uint32_t row = segs + 1;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segs; ++j) {
            const std::uint32_t a = base + i * row + j, b = base + (i + 1) * row + j, c = b + 1, d = a + 1;
            if (i != rings - 1) m.indices.insert(m.indices.end(), {a, c, b});
            if (i != 0) m.indices.insert(m.indices.end(), {a, d, c});
        }
}

// Triangles above the crack line go to `upper` (moved into the cap's own space), the rest to `lower`.
void SplitInto(const engine::Mesh& src, float crackY, engine::Mesh& lower, engine::Mesh& upper) {
    for (std::size_t t = 0; t + 2 < src.indices.size(); t += 3) {
        float y = 0;
        for (int k = 0; k < 3; ++k) y += src.positions[src.indices[t + k]].y / 3;
        const bool onTop = y > crackY;
        engine::Mesh& m = onTop ? upper : lower;
        for (int k = 0; k < 3; ++k) {
            const auto v = src.indices[t + k];
            m.positions.push_back(src.positions[v] - (onTop ? vec3(0, crackY, 0) : vec3(0)));
            m.normals.push_back(src.normals[v]);
            m.colors.push_back(src.colors[v]);
            m.indices.push_back(static_cast<std::uint32_t>(m.positions.size() - 1));
        }
    }
}

// A line over the surface through (height, angle) points, as glowing tube pieces half sunk in it.
void Vein(engine::Mesh& glow, const Shell& s, const std::vector<glm::vec2>& pts, float r, vec4 color) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        shapes::Tube(glow, s.At(pts[i].x, pts[i].y, 1.005f), s.At(pts[i + 1].x, pts[i + 1].y, 1.005f), r,
                     r * 0.8f, color, color, 5);
}

void LavaCracks(engine::Mesh& deco, engine::Mesh& glow, const Shell& s, const BodyPlan& p) {
    const vec4 hot = p.glow.value_or(vec4(1, 0.45f, 0.1f, 1));
    const vec4 ember = p.marks.color;
    const float h = s.top + s.bottom, r = h * 0.016f;
    for (int i = 0; i < 6; ++i) {
        // Each crack runs from near the crown down and round, zigzagging, with a branch.
        const float a0 = i * 2 * kPi / 6 + 0.4f;
        std::vector<glm::vec2> pts;
        for (int k = 0; k <= 6; ++k) {
            const float y = s.top * 0.85f - k * h * 0.13f;
            pts.push_back({std::max(y, -s.bottom * 0.85f), a0 + 0.18f * k + (k % 2 ? 0.16f : -0.12f)});
        }
        Vein(glow, s, pts, r, hot);
        const glm::vec2 fork = pts[3];
        Vein(glow, s, {fork, fork + glm::vec2(-h * 0.12f, 0.35f), fork + glm::vec2(-h * 0.2f, 0.3f)},
             r * 0.7f, ember);
    }
    // Crusts of cooled rock standing proud of the shell.
    for (int i = 0; i < 14; ++i) {
        const float y = s.top * 0.7f - (s.top + s.bottom * 0.4f) * float(i) / 14.0f;
        const float a = i * 2.39996f;
        const vec3 n = s.Normal(y, a);
        const float k = h * 0.07f;
        shapes::Ellipsoid(deco, s.At(y, a, 1.0f), vec3(k, k * 0.35f, k * 1.2f), Darker(p.body.color, 0.7f),
                          Darker(p.body.color, 0.5f), shapes::FromUp(n));
    }
}

void Frost(engine::Mesh& deco, engine::Mesh& glow, const Shell& s, const BodyPlan& p) {
    const vec4 ice = p.marks.color, deep = p.glow.value_or(vec4(0.6f, 0.9f, 1, 1));
    const float h = s.top + s.bottom;
    // A rime cap over the crown, its edge dripping into icicle points.
    shapes::Ellipsoid(deco, vec3(0, s.top * 0.72f, 0),
                      vec3(s.Radius(s.top * 0.6f) * 1.02f, s.top * 0.3f, s.Radius(s.top * 0.6f) * 1.02f), ice,
                      glm::mix(ice, p.body.color, 0.4f));
    for (int i = 0; i < 10; ++i) {
        const float a = i * 2 * kPi / 10;
        const float y = s.top * 0.5f;
        shapes::Tube(deco, s.At(y, a, 0.98f), s.At(y - h * (0.08f + 0.04f * (i % 3)), a, 1.0f), h * 0.03f, 0,
                     ice, glm::mix(ice, deep, 0.5f), 5);
    }
    // Clusters of crystal shards around the foot and up the flanks, glowing at their tips.
    for (int c = 0; c < 7; ++c) {
        const float a = c * 2 * kPi / 7 + 0.3f;
        const float y = c % 2 ? -s.bottom * 0.55f : -s.bottom * 0.1f + (c % 3) * s.top * 0.2f;
        for (int k = 0; k < 3; ++k) {
            const float aa = a + (k - 1) * 0.22f;
            const vec3 at = s.At(y - k * h * 0.02f, aa, 0.92f);
            const vec3 n = glm::normalize(s.Normal(y, aa) + vec3(0, 0.5f + 0.2f * k, 0));
            const float len = h * (0.16f + 0.06f * ((c + k) % 3));
            shapes::Tube(deco, at, at + n * len * 0.7f, h * 0.035f, h * 0.028f, glm::mix(ice, deep, 0.3f),
                         ice, 6);
            shapes::Tube(glow, at + n * len * 0.7f, at + n * len, h * 0.028f, 0, deep, vec4(1), 6);
        }
    }
}

void Scales(engine::Mesh& deco, const Shell& s, const BodyPlan& p) {
    const vec4 rim = p.marks.color, plate = p.body.color;
    const int rows = 7;
    for (int row = 0; row < rows; ++row) {
        const float y = s.top * 0.8f - (s.top * 0.8f + s.bottom * 0.55f) * float(row) / float(rows - 1);
        const float r = s.Radius(y);
        const int n = std::max(5, int(std::round(r / s.halfWidth * 11)));
        const float size = 2 * kPi * r / n * 0.62f;
        for (int k = 0; k < n; ++k) {
            const float a = (k + 0.5f * (row % 2)) * 2 * kPi / n;
            const vec3 nrm = s.Normal(y, a);
            // Tilted out at the lower edge, like a pine cone's scales.
            const glm::quat turn = shapes::FromUp(nrm) * glm::angleAxis(glm::radians(-18.0f), vec3(1, 0, 0));
            const vec4 c = (k + row) % 3 == 0 ? glm::mix(plate, rim, 0.6f) : plate;
            shapes::Ellipsoid(deco, s.At(y, a, 1.0f) - vec3(0, size * 0.2f, 0),
                              vec3(size, size * 0.22f, size * 0.9f), glm::mix(c, rim, 0.35f), Darker(c, 0.7f),
                              turn, 7, 4);
        }
    }
}

void Flames(engine::Mesh& deco, engine::Mesh& glow, const Shell& s, const BodyPlan& p) {
    const vec4 gold = p.marks.color, fire = p.glow.value_or(vec4(1, 0.8f, 0.25f, 1));
    const float h = s.top + s.bottom;
    // A gold band round the waist and a gold crown ring.
    shapes::Ellipsoid(
        deco, vec3(0, -s.bottom * 0.15f, 0),
        vec3(s.Radius(-s.bottom * 0.15f) * 1.03f, h * 0.045f, s.Radius(-s.bottom * 0.15f) * 1.03f), gold,
        Darker(gold, 0.7f), glm::quat(1, 0, 0, 0), 16, 6);
    shapes::Ellipsoid(deco, vec3(0, s.top * 0.86f, 0),
                      vec3(s.Radius(s.top * 0.86f) * 1.1f, h * 0.03f, s.Radius(s.top * 0.86f) * 1.1f), gold,
                      Darker(gold, 0.7f), glm::quat(1, 0, 0, 0), 12, 5);
    // Tongues of fire licking up from the band, curling over the shell.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 2 * kPi / 8;
        float y = -s.bottom * 0.1f;
        vec3 prev = s.At(y, a, 1.0f);
        const float tall = 0.55f + 0.25f * (i % 3);
        for (int k = 1; k <= 4; ++k) {
            y = -s.bottom * 0.1f + s.top * tall * float(k) / 4;
            const vec3 next = s.At(y, a + 0.12f * k * (i % 2 ? 1 : -1), 1.03f + 0.02f * k);
            const float r0 = h * 0.055f * (1 - (k - 1) / 4.0f), r1 = k == 4 ? 0 : h * 0.055f * (1 - k / 4.0f);
            shapes::Tube(glow, prev, next, r0, r1, glm::mix(vec4(1, 0.35f, 0.08f, 1), fire, (k - 1) / 3.0f),
                         glm::mix(vec4(1, 0.35f, 0.08f, 1), fire, k / 3.0f), 5);
            prev = next;
        }
    }
}
}  // namespace

void BuildEggModel(ModelDraft& d) {
    const BodyPlan& p = d.p;
    const float w = p.body.width, h = p.body.height;
    const std::string& look = p.marks.type;
    Shell s{h * 0.58f, h * 0.42f, w * 0.5f};
    if (look == "flames") s.point = 0.6f;
    if (look == "frost") s.point = 0.3f;
    const float crackY = s.top * 0.45f;
    d.bodyY = s.bottom;
    d.rig.bodyHeight = d.bodyY;
    d.rig.bodyLength = h;

    engine::Mesh whole, deco, glow;
    const vec4 c = p.body.color, under = p.body.belly.value_or(Darker(c, 0.8f));
    TurnShell(whole, s, c, under, look == "cracks", look == "frost" ? 11 : 16, 12);
    if (look == "cracks") LavaCracks(deco, glow, s, p);
    if (look == "frost") Frost(deco, glow, s, p);
    if (look == "scales") Scales(deco, s, p);
    if (look == "flames") Flames(deco, glow, s, p);
    whole.Append(deco);

    auto lower = ModelDraft::NewMesh(), upper = ModelDraft::NewMesh();
    auto glowLower = ModelDraft::NewMesh(), glowUpper = ModelDraft::NewMesh();
    SplitInto(whole, crackY, *lower, *upper);
    SplitInto(glow, crackY, *glowLower, *glowUpper);
    d.rig.body = d.Add("body", d.rig.root, vec3(0, d.bodyY, 0), lower);
    d.AddGlow("body_glow", d.rig.body, glowLower);
    d.rig.eggTop = d.Add("shell_top", d.rig.body, vec3(0, crackY, 0), upper);
    d.AddGlow("shell_top_glow", d.rig.eggTop, glowUpper);
    d.bodyShape = {vec3(0, (s.top - s.bottom) * 0.5f, 0),
                   vec3(s.halfWidth, (s.top + s.bottom) * 0.5f, s.halfWidth)};
}
