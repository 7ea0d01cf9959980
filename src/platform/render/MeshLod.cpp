#include "platform/render/MeshLod.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine::MeshLod {
namespace {

// Which of the six axis directions a normal mostly points along.
int MainDirection(glm::vec3 n) {
    const glm::vec3 a = glm::abs(n);
    const int axis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
    return axis * 2 + (n[axis] < 0 ? 1 : 0);
}

std::uint32_t PackColor(glm::vec4 c) {
    const glm::vec4 q = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return std::uint32_t(q.r) | (std::uint32_t(q.g) << 8) | (std::uint32_t(q.b) << 16) |
           (std::uint32_t(q.a) << 24);
}

}  // namespace

std::shared_ptr<Mesh> Coarse(const Mesh& mesh, int level) {
    if (level < 1 || level >= kLevels) return nullptr;
    const int cellsPerAxis = kLevelCells[level];
    if (mesh.TriangleCount() < std::size_t(kMinTriangles) || mesh.positions.empty()) return nullptr;
    const glm::vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    const glm::vec3 extent = glm::max(hi - lo, glm::vec3(1e-6f));
    using Key = std::tuple<int, int, int, int, std::uint32_t>;
    std::map<Key, std::uint32_t> cells;  // ordered: the result does not depend on hashing
    std::vector<std::uint32_t> remap(mesh.positions.size());
    auto out = std::make_shared<Mesh>();
    std::vector<int> members;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1);
        const glm::ivec3 cell =
            glm::clamp(glm::ivec3((p - lo) / extent * float(cellsPerAxis)), 0, cellsPerAxis - 1);
        const Key key{cell.x, cell.y, cell.z, MainDirection(n), PackColor(c)};
        auto [it, fresh] = cells.try_emplace(key, std::uint32_t(out->positions.size()));
        if (fresh) {
            out->positions.push_back(glm::vec3(0));
            out->normals.push_back(glm::vec3(0));
            out->colors.push_back(c);
            members.push_back(0);
        }
        const std::uint32_t v = it->second;
        out->positions[v] += p;
        out->normals[v] += n;
        ++members[v];
        remap[i] = v;
    }
    for (std::size_t v = 0; v < out->positions.size(); ++v) {
        out->positions[v] /= float(members[v]);
        const float len = glm::length(out->normals[v]);
        out->normals[v] = len > 1e-6f ? out->normals[v] / len : glm::vec3(0, 1, 0);
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]],
                            c = remap[mesh.indices[t + 2]];
        if (a == b || b == c || a == c) continue;
        out->indices.insert(out->indices.end(), {a, b, c});
    }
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
