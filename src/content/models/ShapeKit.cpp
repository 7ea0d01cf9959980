/*
 * Appends simple solids to a mesh that the caller owns, so one part can be made of many shapes.
 * Each function writes its vertices through Add and offsets its triangle indices by the vertices
 * already present, which lets shapes be added in whatever order. Ellipsoids, boxes and tube sides
 * take their colour from Shade, by where the normal points; tube caps and plates keep the colours
 * they are given. Triangles are wound counter-clockwise seen from outside, matching the normals.
 */
#include "content/models/ShapeKit.h"

#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "platform/render/MeshShapes.h"

namespace shapes {
namespace {
constexpr float kTau = 6.2831853f;

// Grows the three vertex arrays together, so that one index fits them all, and returns the index
// of the new vertex.
std::uint32_t Add(engine::Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec4 c) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(c);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Undersides darken a little as well as taking the bottom colour, so shapes read as lit from above
// even before the light does its part.
glm::vec4 Shade(glm::vec3 normal, glm::vec4 top, glm::vec4 bottom) {
    // A smoothstep between the two colours: a normal with y above about 0.56 gives pure top, a
    // level one (y = 0) an even mix, and below about -0.56 pure bottom.
    const float t = glm::clamp(0.5f - normal.y * 0.9f, 0.0f, 1.0f);
    glm::vec4 c = glm::mix(top, bottom, t * t * (3 - 2 * t));
    // Straight down (y = -1) leaves 88% of the brightness; level or rising normals lose nothing,
    // and alpha is kept.
    const float dim = 1.0f - 0.12f * glm::clamp(-normal.y, 0.0f, 1.0f);
    return {glm::vec3(c) * dim, c.a};
}
}  // namespace

glm::quat FromUp(glm::vec3 direction) {
    const float len = glm::length(direction);
    // A zero vector has no direction and would divide by zero below, so it gives no rotation at
    // all.
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    return glm::rotation(glm::vec3(0, 1, 0), direction / len);
}

glm::quat Euler(float pitchDeg, float yawDeg, float rollDeg) {
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    // Swapping factors changes the pose whenever more than one angle is set.
    return glm::angleAxis(glm::radians(yawDeg), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitchDeg), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(rollDeg), glm::vec3(0, 0, 1));
}

void Ellipsoid(engine::Mesh& m, glm::vec3 center, glm::vec3 radii, glm::vec4 top, glm::vec4 bottom,
               glm::quat rotation, int segments, int rings) {
    // The engine's sphere, stretched, turned and placed; shaded by where each normal faces.
    const auto unit =
        engine::MeshShapes::Sphere(1, segments, rings, top, glm::vec3(0), glm::max(radii, glm::vec3(1e-4f)));
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (std::size_t i = 0; i < unit->positions.size(); ++i) {
        // Shading uses the normal after the turn, so the bottom colour stays on the side facing
        // down however the ellipsoid is rotated.
        const glm::vec3 n = glm::normalize(rotation * unit->normals[i]);
        Add(m, center + rotation * unit->positions[i], n, Shade(n, top, bottom));
    }
    for (std::uint32_t index : unit->indices) m.indices.push_back(base + index);
}

void Tube(engine::Mesh& m, glm::vec3 a, glm::vec3 b, float ra, float rb, glm::vec4 colorA, glm::vec4 colorB,
          int segments) {
    const glm::vec3 axis = b - a;
    const float height = glm::length(axis);
    // Ends that coincide give no axis; the mesh is left untouched.
    if (height < 1e-5f) return;
    const glm::quat q = FromUp(axis);
    // How far the side normals lean towards b as the tube narrows. With ra 0.2, rb 0 and height
    // 0.4 it is 0.5; equal radii give 0, normals square to the axis.
    const float slope = (ra - rb) / height;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    // Runs one step past the last segment, repeating the first pair of vertices, so the index loop
    // can use b0 + 2 and b0 + 3 without wrapping. Seven segments make 16 side vertices, with the a
    // end at even offsets and the b end at odd ones.
    for (int j = 0; j <= segments; ++j) {
        const float phi = float(j) / float(segments) * kTau;
        const float c = std::cos(phi), s = std::sin(phi);
        const glm::vec3 n = glm::normalize(q * glm::normalize(glm::vec3(c, slope, s)));
        Add(m, a + q * glm::vec3(ra * c, 0, ra * s), n, Shade(n, colorA, colorA * 0.85f + colorB * 0.15f));
        Add(m, a + q * glm::vec3(rb * c, height, rb * s), n, Shade(n, colorB, colorB));
    }
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t b0 = base + 2 * j, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        m.indices.insert(m.indices.end(), {b0, t0, t1, b0, t1, b1});
    }
    // Caps have vertices of their own, because their flat normal differs from the side's and
    // sharing would round off the rim. A radius near zero, the tip of a cone, gets no cap. `up`
    // picks the winding that faces along the axis at b and against it at a.
    auto cap = [&](glm::vec3 at, float r, glm::vec3 n, glm::vec4 color, bool up) {
        if (r <= 1e-5f) return;
        const auto centre = Add(m, at, n, color);
        for (int j = 0; j <= segments; ++j) {
            const float phi = float(j) / float(segments) * kTau;
            Add(m, at + q * glm::vec3(r * std::cos(phi), 0, r * std::sin(phi)), n, color);
        }
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t v0 = centre + 1 + j, v1 = v0 + 1;
            if (up)
                m.indices.insert(m.indices.end(), {centre, v1, v0});
            else
                m.indices.insert(m.indices.end(), {centre, v0, v1});
        }
    };
    const glm::vec3 dir = axis / height;
    cap(b, rb, dir, colorB, true);
    cap(a, ra, -dir, colorA, false);
}

void Box(engine::Mesh& m, glm::vec3 center, glm::vec3 size, glm::vec4 color, glm::quat rotation) {
    const glm::vec3 h = size * 0.5f;
    // Each row is a face's outward normal followed by two edge directions whose cross product is
    // that normal. Keep this when editing a row, or the face turns inside out.
    const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        const glm::vec3 n = rotation * f[0];
        // Multiplying by the half size turns directions into offsets: for size (2, 1, 4) the +x
        // face has c = (1, 0, 0), u = (0, 0, -2) and v = (0, 0.5, 0).
        const glm::vec3 u = f[1] * h, v = f[2] * h, c = f[0] * h;
        const glm::vec4 col = Shade(n, color, color * 0.8f);
        const auto base = Add(m, center + rotation * (c - u - v), n, col);
        Add(m, center + rotation * (c + u - v), n, col);
        Add(m, center + rotation * (c + u + v), n, col);
        Add(m, center + rotation * (c - u + v), n, col);
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void Plate(engine::Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float thickness,
           glm::vec4 inner, glm::vec4 outer) {
    glm::vec3 n = glm::cross(b - a, d - a);
    // When a and b, or a and d, coincide, the corner at a spans no area, so the normal is taken at
    // b instead. This lets a plate be a triangle; one with no area there either adds nothing.
    if (glm::length(n) < 1e-8f) n = glm::cross(c - b, d - b);
    if (glm::length(n) < 1e-8f) return;
    n = glm::normalize(n);
    const glm::vec3 off = n * (thickness * 0.5f);
    // Each side gets its own four vertices, half the thickness out from the middle, with opposite
    // normals and reversed winding.
    for (int side = 0; side < 2; ++side) {
        const glm::vec3 o = side == 0 ? off : -off;
        const glm::vec3 nn = side == 0 ? n : -n;
        const auto base = Add(m, a + o, nn, inner);
        Add(m, b + o, nn, inner);
        Add(m, c + o, nn, outer);
        Add(m, d + o, nn, outer);
        if (side == 0)
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

}  // namespace shapes
