/*
 * Turns a few sizes and colours into the materials and procedural meshes that effects are made of,
 * and hangs the two together on a child object. The mesh builders append corners through Vertex
 * and then connect them by index arithmetic, so the order in which vertices are added is part of
 * each shape. Rock and Bolt draw their irregularity from Hash, starting at the caller's seed, so
 * within one build a seed repeats its shape. Each call returns a new mesh or material; sharing one
 * is up to the caller.
 */
#include "content/effects/EffectKit.h"

#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace fx {
namespace {
constexpr float kTau = 6.2831853f;

// The three arrays grow together, so the returned index is valid in all of them. Pushing to just
// one elsewhere would shift the colours and normals of every later vertex.
std::uint32_t Vertex(engine::Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec4 c) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(c);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Both windings, so the face is seen from either side.
void Quad(engine::Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Corners must run around the face, since both halves share the diagonal a-c. The second pair
    // repeats the first in reverse, with the same vertices and therefore the same normals on both
    // sides.
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d, a, c, b, a, d, c});
}

// Steps the caller's state, so adding or removing one call changes everything drawn after it. The
// multiplication wraps at 32 bits by design, and the result runs from 0 to 1 with both ends
// included: a state of 7 becomes 1025555898, whose middle 16 bits are 8381, giving about 0.128.
float Hash(unsigned& s) {
    s = s * 1664525u + 1013904223u;
    return float((s >> 8) & 0xFFFF) / 65535.0f;
}
}  // namespace

std::shared_ptr<engine::Material> Fade(glm::vec4 color) {
    auto m = std::make_shared<engine::Material>("Unlit/Color");
    m->SetInt("_Mode", 2);
    // Without depth writes a see-through face does not hide what is drawn behind it later, such as
    // the inner funnel of a whirl behind the outer one.
    m->SetInt("_ZWrite", 0);
    m->SetColor(color);
    return m;
}

std::shared_ptr<engine::Material> Glow(glm::vec4 color) {
    auto m = std::make_shared<engine::Material>("Unlit/Color");
    m->SetInt("_Mode", 3);
    m->SetInt("_SrcBlend", 5);
    m->SetInt("_DstBlend", 1);
    // Added light gives the same sum in any order, so overlapping glows need neither sorting nor
    // depth writes.
    m->SetInt("_ZWrite", 0);
    m->SetColor(color);
    return m;
}

std::shared_ptr<engine::Material> Solid(glm::vec4 color) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->SetColor(color);
    return m;
}

std::shared_ptr<engine::Mesh> Disc(float radius, glm::vec4 color, glm::vec4 edge, int segments) {
    auto m = std::make_shared<engine::Mesh>();
    const std::uint32_t c = Vertex(*m, {0, 0, 0}, {0, 1, 0}, color);
    // Runs to `segments` inclusive: the first rim point is stored again at the end, so the fan
    // closes without wrapping an index. `segments` divides here and must not be 0.
    for (int i = 0; i <= segments; ++i) {
        const float a = kTau * float(i) / float(segments);
        Vertex(*m, {radius * std::cos(a), 0, radius * std::sin(a)}, {0, 1, 0}, edge);
    }
    // This winding makes the faces point to +y, and there is no reverse side. With 32 segments the
    // last triangle is 0, 33, 32.
    for (int i = 0; i < segments; ++i) m->indices.insert(m->indices.end(), {c, c + 2 + i, c + 1 + i});
    return m;
}

std::shared_ptr<engine::Mesh> Ring(float inner, float outer, glm::vec4 color, int segments) {
    auto m = std::make_shared<engine::Mesh>();
    glm::vec4 soft = color;
    // The inner rim keeps 35% of the opacity, so the ring fades inwards: 0.95 outside becomes
    // about 0.33 inside.
    soft.a *= 0.35f;
    for (int i = 0; i <= segments; ++i) {
        const float a = kTau * float(i) / float(segments);
        const glm::vec3 d(std::cos(a), 0, std::sin(a));
        Vertex(*m, d * inner, {0, 1, 0}, soft);
        Vertex(*m, d * outer, {0, 1, 0}, color);
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices lie in pairs, inner at even and outer at odd indices. Segment 3 starts at 6 and
        // joins 6, 7, 9 and 8.
        const std::uint32_t b = std::uint32_t(i * 2);
        Quad(*m, b, b + 1, b + 3, b + 2);
    }
    return m;
}

std::shared_ptr<engine::Mesh> Funnel(float bottom, float top, float height, glm::vec4 colorBottom,
                                     glm::vec4 colorTop, float twist, int segments) {
    auto m = std::make_shared<engine::Mesh>();
    const int rows = 6;
    for (int r = 0; r <= rows; ++r) {
        const float t = float(r) / float(rows);
        // The radius opens slowly at first and faster towards the top. Halfway up the blend is
        // 0.15 + 0.2 = 0.35, so a funnel from 0.7 to 2.8 is 1.435 wide there instead of 1.75.
        const float radius = glm::mix(bottom, top, t * t * 0.6f + t * 0.4f);
        const float turn = glm::radians(twist) * t;
        for (int i = 0; i <= segments; ++i) {
            const float a = kTau * float(i) / float(segments) + turn;
            const glm::vec3 d(std::cos(a), 0, std::sin(a));
            // Streaks: every other column a little fainter, so the swirl shows as it turns.
            glm::vec4 c = glm::mix(colorBottom, colorTop, t);
            // Columns 0 and `segments` lie on the same line, so an even count is needed for them
            // to match in opacity; an odd one would show a seam.
            if (i % 2) c.a *= 0.55f;
            Vertex(*m, d * radius + glm::vec3(0, height * t, 0), d, c);
        }
    }
    // Each row holds one column more than there are segments, for the seam. With 24 segments a row
    // is 25 vertices, so the corner straight along the column from 53 is 78.
    const int stride = segments + 1;
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = std::uint32_t(r * stride + i);
            Quad(*m, a, a + 1, a + 1 + stride, a + stride);
        }
    return m;
}

std::shared_ptr<engine::Mesh> Star(float radius, glm::vec4 color) {
    auto m = std::make_shared<engine::Mesh>();
    const float h = radius * 0.18f;
    const std::uint32_t top = Vertex(*m, {0, h, 0}, {0, 1, 0}, color);
    const std::uint32_t bottom = Vertex(*m, {0, -h, 0}, {0, -1, 0}, color);
    const std::uint32_t first = std::uint32_t(m->positions.size());
    for (int i = 0; i < 10; ++i) {
        const float a = kTau * float(i) / 10.0f;
        // Even points are the tips, odd ones the notches at 45% of the radius: 0.32 and 0.144 for
        // the stars of dizziness.
        const float r = i % 2 ? radius * 0.45f : radius;
        Vertex(*m, {r * std::sin(a), 0, r * std::cos(a)}, {std::sin(a), 0, std::cos(a)}, color);
    }
    for (std::uint32_t i = 0; i < 10; ++i) {
        // Here the rim has no repeated point, so the remainder leads the tenth one back to the
        // first.
        const std::uint32_t a = first + i, b = first + (i + 1) % 10;
        m->indices.insert(m->indices.end(), {top, b, a, bottom, a, b});
    }
    return m;
}

std::shared_ptr<engine::Mesh> Rock(float radius, glm::vec4 color, glm::vec4 dark, unsigned seed) {
    auto m = std::make_shared<engine::Mesh>();
    for (int k = 0; k < 5; ++k) {
        // The first block is the large core in the centre; the other four are smaller and shifted
        // by at most 0.4 x `radius` along each axis, so they stay stuck in it instead of floating
        // apart.
        const glm::vec3 size =
            glm::vec3(0.9f + 0.5f * Hash(seed), 0.8f + 0.4f * Hash(seed), 0.9f + 0.4f * Hash(seed)) * radius *
            (k == 0 ? 1.3f : 0.8f);
        const glm::vec3 at =
            k == 0 ? glm::vec3(0) : (glm::vec3(Hash(seed), Hash(seed), Hash(seed)) - 0.5f) * radius * 0.8f;
        const glm::quat q = glm::quat(glm::vec3(Hash(seed) * 3, Hash(seed) * 3, Hash(seed) * 3));
        const glm::vec4 c = glm::mix(color, dark, Hash(seed) * 0.7f);
        // A block: six faces with flat normals.
        static const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const glm::vec3& f : n) {
            // The helper axis must not be parallel to the normal, or the cross product would be
            // zero and the face would collapse; the top and bottom faces therefore use x instead
            // of y.
            const glm::vec3 u = std::abs(f.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            const glm::vec3 v = glm::cross(f, u);
            glm::vec3 corner[4];
            const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 4; ++i) corner[i] = (f + u * s[i][0] + v * s[i][1]) * 0.5f * size;
            const std::uint32_t base = std::uint32_t(m->positions.size());
            // Faces share no corners, as each needs its own flat normal: 24 vertices a block, 120
            // for the rock. The size is applied before the turn, which keeps the blocks
            // right-angled.
            for (const glm::vec3& p : corner) Vertex(*m, at + q * p, q * f, c);
            m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    // Faces were wound without regard to their normal: keep the triangles that face out.
    std::vector<std::uint32_t> kept;
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
        std::uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
        const glm::vec3 face =
            glm::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
        // A triangle facing against its normal is turned by swapping two corners, and none is
        // dropped: 60 go in and 60 come out.
        if (glm::dot(face, m->normals[a]) < 0) std::swap(b, c);
        kept.insert(kept.end(), {a, b, c});
    }
    m->indices = std::move(kept);
    return m;
}

std::shared_ptr<engine::Mesh> Bolt(float height, float width, glm::vec4 color, unsigned seed) {
    auto m = std::make_shared<engine::Mesh>();
    const int steps = 9;
    glm::vec3 p(0, height, 0);
    for (int k = 0; k < 2; ++k) {  // two crossed ribbons, so it reads from any side
        // Restarting from the seed gives both ribbons the same zig-zag, so they cross along one
        // common line all the way down.
        unsigned s = seed;
        p = glm::vec3(0, height, 0);
        const glm::vec3 side = k == 0 ? glm::vec3(width, 0, 0) : glm::vec3(0, 0, width);
        std::uint32_t prevL = Vertex(*m, p - side, {0, 0, 1}, color),
                      prevR = Vertex(*m, p + side, {0, 0, 1}, color);
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            // The last step has no jitter, so the bolt ends exactly at the origin. The others
            // stray by up to 6% of the height per axis, 0.6 m for a bolt of 10 m.
            const glm::vec3 jitter =
                i == steps ? glm::vec3(0) : glm::vec3(Hash(s) - 0.5f, 0, Hash(s) - 0.5f) * height * 0.12f;
            p = glm::vec3(jitter.x, height * (1 - t), jitter.z);
            // `side` reaches out both ways, so the ribbon is twice `width` across at the top and
            // narrows to 40% of that at the ground.
            const glm::vec3 w = side * (1.0f - 0.6f * t);
            const std::uint32_t l = Vertex(*m, p - w, {0, 0, 1}, color),
                                r = Vertex(*m, p + w, {0, 0, 1}, color);
            Quad(*m, prevL, prevR, r, l);
            prevL = l;
            prevR = r;
        }
    }
    return m;
}

// `position` is local to `parent`. The returned child can be a parent in turn, which is how cores
// are put inside their shells.
engine::GameObject* Part(engine::GameObject& parent, const std::string& name,
                         std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                         glm::vec3 position) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
    go->transform().SetLocalPosition(position);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>(std::move(material));
    return go;
}

}  // namespace fx
