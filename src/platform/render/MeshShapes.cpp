/*
 * Builds boxes, spheres, tubes and planes by appending vertices through Add() and then joining
 * them by index. Triangles are wound so that their cross product points outwards, as back-face
 * culling needs. Vertices are repeated wherever two faces need different normals, which keeps
 * those edges hard.
 */
#include "platform/render/MeshShapes.h"

#include <cmath>

namespace engine::MeshShapes {
namespace {
constexpr float kTau = 6.2831853f;

// Fills the three arrays together so they stay equally long, and returns the new vertex's index
// for building triangles.
std::uint32_t Add(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec4 c) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(c);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}
}  // namespace

std::shared_ptr<Mesh> Box(glm::vec3 size, glm::vec4 color, glm::vec3 center) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two in-face axes with cross(u, v) = normal.
    const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    // Four vertices of its own per face, 24 in all, give each side a flat normal. Going round from
    // -u-v to +u-v to +u+v follows cross(u, v), so the front faces outwards.
    for (const auto& f : faces) {
        const glm::vec3 n = f[0], u = f[1] * h, v = f[2] * h, c = center + n * h;
        const auto base = Add(*m, c - u - v, n, color);
        Add(*m, c + u - v, n, color);
        Add(*m, c + u + v, n, color);
        Add(*m, c - u + v, n, color);
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings, glm::vec4 color, glm::vec3 center,
                             glm::vec3 scale) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    for (int i = 0; i <= rings; ++i) {
        const float theta = float(i) / float(rings) * (kTau / 2);
        // The last column repeats the first one's position, so column j + 1 exists for every quad
        // and the indices need no wrap-around.
        for (int j = 0; j <= segments; ++j) {
            const float phi = float(j) / float(segments) * kTau;
            const glm::vec3 d(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            // Dividing by `scale` tilts the normal to fit the stretched surface, so no component
            // of `scale` may be zero.
            Add(*m, center + d * radius * scale, glm::normalize(d / scale), color);
        }
    }
    const int row = segments + 1;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a = i * row + j, b = (i + 1) * row + j, c = (i + 1) * row + j + 1,
                                d = i * row + j + 1;
            // At each pole one edge of the quad shrinks to a point, so only the other triangle is
            // added. With 8 segments and 4 rings that makes 48 triangles rather than 64.
            if (i != rings - 1) m->indices.insert(m->indices.end(), {a, c, b});
            if (i != 0) m->indices.insert(m->indices.end(), {a, d, c});
        }
    }
    return m;
}

std::shared_ptr<Mesh> Cylinder(float bottom, float top, float height, int segments, glm::vec4 color) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    // The upward part of the side normal. For bottom 1, top 0 and height 2 it is 0.5, and (1, 0.5)
    // is perpendicular to the side's direction (-1, 2). Zero height would divide by zero.
    const float slope = height > 0 ? (bottom - top) / height : 0;
    for (int j = 0; j <= segments; ++j) {
        const float phi = float(j) / float(segments) * kTau;
        const float c = std::cos(phi), s = std::sin(phi);
        const glm::vec3 n = glm::normalize(glm::vec3(c, slope, s));
        Add(*m, {bottom * c, 0, bottom * s}, n, color);
        Add(*m, {top * c, height, top * s}, n, color);
    }
    // Bottom vertices are even and top ones odd, counted from 0, so the side must be added before
    // the caps.
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t b0 = 2 * j, t0 = 2 * j + 1, b1 = 2 * j + 2, t1 = 2 * j + 3;
        m->indices.insert(m->indices.end(), {b0, t0, t1, b0, t1, b1});
    }
    // Caps get their own rim vertices because their normals differ from the side's; a radius of 0,
    // as at a cone's tip, needs no cap.
    auto cap = [&](float y, float r, glm::vec3 n) {
        if (r <= 0) return;
        const auto centre = Add(*m, {0, y, 0}, n, color);
        for (int j = 0; j <= segments; ++j) {
            const float phi = float(j) / float(segments) * kTau;
            Add(*m, {r * std::cos(phi), y, r * std::sin(phi)}, n, color);
        }
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t p0 = centre + 1 + j, p1 = centre + 2 + j;
            // The angle runs from +x towards +z, so the upward cap takes its rim points in reverse
            // order to face up.
            if (n.y > 0)
                m->indices.insert(m->indices.end(), {centre, p1, p0});
            else
                m->indices.insert(m->indices.end(), {centre, p0, p1});
        }
    };
    cap(height, top, {0, 1, 0});
    cap(0, bottom, {0, -1, 0});
    return m;
}

std::shared_ptr<Mesh> Plane(float size, glm::vec4 color) {
    auto m = std::make_shared<Mesh>();
    const float h = size * 0.5f;
    const glm::vec3 n(0, 1, 0);
    Add(*m, {-h, 0, -h}, n, color);
    Add(*m, {h, 0, -h}, n, color);
    Add(*m, {h, 0, h}, n, color);
    Add(*m, {-h, 0, h}, n, color);
    m->indices = {0, 3, 2, 0, 2, 1};
    return m;
}

}  // namespace engine::MeshShapes
