#include "platform/render/MeshLod.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <queue>
#include <tuple>
#include <vector>

namespace engine::MeshLod {
namespace {

// The summed squared distances to a set of planes, as a function of a point (a symmetric 4x4 form).
// A sum rather than a mean, so that a few faces of a small side (a thin plate's edge) weigh as much as
// they are off, however many faces of a broad side merged into the point.
struct Quadric {
    double a[10] = {};  // xx xy xz xw yy yz yw zz zw ww
    void AddPlane(glm::dvec3 n, double d, double w) {
        const double p[4] = {n.x, n.y, n.z, d};
        int k = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j) a[k++] += w * p[i] * p[j];
    }
    void Add(const Quadric& o) {
        for (int i = 0; i < 10; ++i) a[i] += o.a[i];
    }
    double At(glm::dvec3 v) const {
        const double x = v.x, y = v.y, z = v.z;
        return a[0] * x * x + 2 * a[1] * x * y + 2 * a[2] * x * z + 2 * a[3] * x + a[4] * y * y +
               2 * a[5] * y * z + 2 * a[6] * y + a[7] * z * z + 2 * a[8] * z + a[9];
    }
};

struct Face {
    std::array<std::uint32_t, 3> point;   // welded corner positions
    std::array<std::uint32_t, 3> vertex;  // the source vertex each corner takes its normal and colour from
    bool alive = true;
};

// A candidate move of point `from` onto point `to`, valid while both points are as they were when it
// was costed.
struct Collapse {
    double cost;
    std::uint32_t from, to, fromStamp, toStamp;
    bool operator>(const Collapse& o) const {
        return std::tie(cost, from, to) > std::tie(o.cost, o.from, o.to);
    }
};

// Half-edge collapse simplification: corners move onto existing points only, so every vertex of the
// copy is a vertex of the mesh with its own normal and colour. Collapses go cheapest first by the
// summed squared distance to the planes of the faces merged into the two points (edges with one face
// only also hold the plane across them, so open borders stay put), and stop once the next would move
// the surface by more than `tolerance` and the copy is within `cap` triangles, or by more than
// kHardFactor times `tolerance` in any case.
class Simplifier {
  public:
    explicit Simplifier(const Mesh& mesh) : _mesh(mesh) {
        std::map<std::tuple<float, float, float>, std::uint32_t> weld;  // ordered: deterministic
        _pointOf.resize(mesh.positions.size());
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            const glm::vec3 p = mesh.positions[i];
            auto [it, fresh] = weld.try_emplace({p.x, p.y, p.z}, std::uint32_t(_points.size()));
            if (fresh) {
                _points.push_back(p);
                _vertices.emplace_back();
            }
            _pointOf[i] = it->second;
            _vertices[it->second].push_back(std::uint32_t(i));
        }
        _faces.reserve(mesh.indices.size() / 3);
        _around.resize(_points.size());
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            Face f;
            for (int k = 0; k < 3; ++k) {
                f.vertex[k] = mesh.indices[t + k];
                f.point[k] = _pointOf[f.vertex[k]];
            }
            if (f.point[0] == f.point[1] || f.point[1] == f.point[2] || f.point[0] == f.point[2]) continue;
            for (int k = 0; k < 3; ++k) _around[f.point[k]].push_back(std::uint32_t(_faces.size()));
            _faces.push_back(f);
        }
        _alive = _faces.size();
        _quadric.resize(_points.size());
        _stamp.assign(_points.size(), 0);
        _gone.assign(_points.size(), false);
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edgeUse;
        for (const Face& f : _faces) {
            const glm::dvec3 n = FaceNormal(f.point[0], f.point[1], f.point[2]);
            if (glm::length(n) < 1e-12) continue;
            const glm::dvec3 u = glm::normalize(n);
            const double d = -glm::dot(u, glm::dvec3(_points[f.point[0]]));
            for (int k = 0; k < 3; ++k) _quadric[f.point[k]].AddPlane(u, d, 1);
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t a = f.point[k], b = f.point[(k + 1) % 3];
                ++edgeUse[{std::min(a, b), std::max(a, b)}];
            }
        }
        for (const Face& f : _faces) {
            const glm::dvec3 n = FaceNormal(f.point[0], f.point[1], f.point[2]);
            if (glm::length(n) < 1e-12) continue;
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t a = f.point[k], b = f.point[(k + 1) % 3];
                if (edgeUse[{std::min(a, b), std::max(a, b)}] != 1) continue;
                const glm::dvec3 e = glm::dvec3(_points[b]) - glm::dvec3(_points[a]);
                const glm::dvec3 across = glm::cross(e, n);
                if (glm::length(across) < 1e-12) continue;
                const glm::dvec3 u = glm::normalize(across);
                const double d = -glm::dot(u, glm::dvec3(_points[a]));
                _quadric[a].AddPlane(u, d, kBorderWeight);
                _quadric[b].AddPlane(u, d, kBorderWeight);
            }
        }
    }

    std::shared_ptr<Mesh> Run(double tolerance, std::size_t cap) {
        for (std::uint32_t p = 0; p < _points.size(); ++p) PushAround(p);
        const double soft = tolerance * tolerance, hard = soft * kHardFactor * kHardFactor;
        while (!_heap.empty()) {
            const Collapse c = _heap.top();
            if (c.cost > hard || (c.cost > soft && _alive <= cap)) break;
            _heap.pop();
            if (_gone[c.from] || _gone[c.to] || _stamp[c.from] != c.fromStamp || _stamp[c.to] != c.toStamp)
                continue;
            if (!Apply(c.from, c.to)) continue;
        }
        return Build();
    }

  private:
    static constexpr double kBorderWeight = 8;
    static constexpr double kHardFactor = 6;

    glm::dvec3 FaceNormal(std::uint32_t a, std::uint32_t b, std::uint32_t c) const {
        const glm::dvec3 pa = _points[a], pb = _points[b], pc = _points[c];
        return glm::cross(pb - pa, pc - pa);
    }

    // Costs the moves of `p` onto each neighbour and of each neighbour onto `p`.
    void PushAround(std::uint32_t p) {
        _neighbours.clear();
        for (std::uint32_t fi : _around[p]) {
            const Face& f = _faces[fi];
            if (!f.alive) continue;
            for (std::uint32_t q : f.point)
                if (q != p) _neighbours.push_back(q);
        }
        std::sort(_neighbours.begin(), _neighbours.end());
        _neighbours.erase(std::unique(_neighbours.begin(), _neighbours.end()), _neighbours.end());
        for (std::uint32_t q : _neighbours) {
            Quadric sum = _quadric[p];
            sum.Add(_quadric[q]);
            _heap.push({std::max(0.0, sum.At(_points[q])), p, q, _stamp[p], _stamp[q]});
            _heap.push({std::max(0.0, sum.At(_points[p])), q, p, _stamp[q], _stamp[p]});
        }
    }

    // Moves `from` onto `to` unless a face around it would turn over.
    bool Apply(std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t fi : _around[from]) {
            const Face& f = _faces[fi];
            if (!f.alive || std::find(f.point.begin(), f.point.end(), to) != f.point.end()) continue;
            std::array<std::uint32_t, 3> moved = f.point;
            for (auto& p : moved)
                if (p == from) p = to;
            const glm::dvec3 before = FaceNormal(f.point[0], f.point[1], f.point[2]);
            const glm::dvec3 after = FaceNormal(moved[0], moved[1], moved[2]);
            const double lb = glm::length(before), la = glm::length(after);
            if (la < 1e-14 || (lb > 1e-14 && glm::dot(before, after) < 0.2 * lb * la)) return false;
        }
        for (std::uint32_t fi : _around[from]) {
            Face& f = _faces[fi];
            if (!f.alive) continue;
            if (std::find(f.point.begin(), f.point.end(), to) != f.point.end()) {
                f.alive = false;
                --_alive;
                continue;
            }
            for (int k = 0; k < 3; ++k)
                if (f.point[k] == from) {
                    f.point[k] = to;
                    f.vertex[k] =
                        NearestVertex(to, _mesh.normals.empty() ? glm::vec3(0, 1, 0) : NormalOf(f.vertex[k]));
                }
            _around[to].push_back(fi);
        }
        _gone[from] = true;
        _around[from].clear();
        _quadric[to].Add(_quadric[from]);
        ++_stamp[to];
        // Drop faces that died from the list of the survivor, then cost its moves again.
        auto& list = _around[to];
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](std::uint32_t fi) { return !_faces[fi].alive; }),
            list.end());
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        PushAround(to);
        return true;
    }

    glm::vec3 NormalOf(std::uint32_t v) const {
        return v < _mesh.normals.size() ? _mesh.normals[v] : glm::vec3(0, 1, 0);
    }

    // Of the source vertices at a point (several where a hard edge or a colour seam meets), the one
    // facing most like `normal`: a corner moved onto a box's corner keeps its own side's shading.
    std::uint32_t NearestVertex(std::uint32_t point, glm::vec3 normal) const {
        std::uint32_t best = _vertices[point].front();
        float bestDot = -2;
        for (std::uint32_t v : _vertices[point]) {
            const float d = glm::dot(NormalOf(v), normal);
            if (d > bestDot + 1e-6f) {
                bestDot = d;
                best = v;
            }
        }
        return best;
    }

    std::shared_ptr<Mesh> Build() const {
        auto out = std::make_shared<Mesh>();
        std::vector<std::uint32_t> remap(_mesh.positions.size(), ~0u);
        for (const Face& f : _faces) {
            if (!f.alive) continue;
            for (std::uint32_t v : f.vertex) {
                if (remap[v] == ~0u) {
                    remap[v] = std::uint32_t(out->positions.size());
                    out->positions.push_back(_mesh.positions[v]);
                    out->normals.push_back(NormalOf(v));
                    out->colors.push_back(v < _mesh.colors.size() ? _mesh.colors[v] : glm::vec4(1));
                }
                out->indices.push_back(remap[v]);
            }
        }
        return out;
    }

    const Mesh& _mesh;
    std::vector<glm::vec3> _points;
    std::vector<std::uint32_t> _pointOf;
    std::vector<std::vector<std::uint32_t>> _vertices;  // source vertices at each point
    std::vector<Face> _faces;
    std::vector<std::vector<std::uint32_t>> _around;  // faces touching each point
    std::vector<Quadric> _quadric;
    std::vector<std::uint32_t> _stamp;
    std::vector<bool> _gone;
    std::size_t _alive = 0;
    std::vector<std::uint32_t> _neighbours;
    std::priority_queue<Collapse, std::vector<Collapse>, std::greater<>> _heap;
};

}  // namespace

std::shared_ptr<Mesh> Coarse(const Mesh& mesh, int level) {
    if (level < 1 || level >= kLevels) return nullptr;
    if (mesh.TriangleCount() < std::size_t(kMinTriangles) || mesh.positions.empty()) return nullptr;
    const float radius = glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f;
    if (radius <= 0) return nullptr;
    auto out = Simplifier(mesh).Run(double(radius) * kLevelTolerance[level], std::size_t(kLevelCap[level]));
    if (out->TriangleCount() * 3 > mesh.TriangleCount() * 2 || out->indices.empty()) return nullptr;
    return out;
}

int LevelFor(float pixels) {
    int level = 0;
    for (int l = 1; l < kLevels; ++l)
        if (pixels < kLevelBelowPixels[l]) level = l;
    return level;
}

float PixelsPerUnit(float distance, float fieldOfViewDegrees, int heightPixels) {
    const float halfTan = std::tan(glm::radians(std::clamp(fieldOfViewDegrees, 1.0f, 179.0f)) * 0.5f);
    return float(heightPixels) * 0.5f / (std::max(distance, 1e-4f) * halfTan);
}

}  // namespace engine::MeshLod
