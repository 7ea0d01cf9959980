/*
 * Gives each mesh its identity and keeps its vertex arrays in step as they are filled, merged or
 * assigned. Constructors draw a fresh id from one atomic counter, while assignment keeps the
 * target's id and raises its version, so a holder of a GPU copy can tell new contents from a new
 * mesh. With release tracking on, destructors queue their ids under a mutex until TakeReleased()
 * collects them.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace engine {
namespace {
std::atomic<std::uint64_t> gNextMeshId{1};
std::atomic<bool> gTrackReleases{false};
std::mutex gReleasedMutex;
std::vector<std::uint64_t> gReleased;
}  // namespace

Mesh::Mesh() : _id(gNextMeshId++) {}

Mesh::~Mesh() {
    if (!gTrackReleases.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(gReleasedMutex);
    gReleased.push_back(_id);
}

void Mesh::TrackReleases(bool on) {
    gTrackReleases = on;
    // Turning tracking off drops the ids still queued, so a later user does not receive them.
    if (!on) TakeReleased();
}

std::vector<std::uint64_t> Mesh::TakeReleased() {
    std::lock_guard lock(gReleasedMutex);
    std::vector<std::uint64_t> ids;
    ids.swap(gReleased);
    return ids;
}

Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      colors(other.colors),
      indices(other.indices),
      allowLod(other.allowLod),
      _id(gNextMeshId++) {}

// Even a moved mesh takes a new id, so the two objects never share one; the version starts again
// at 0.
Mesh::Mesh(Mesh&& other) noexcept
    : positions(std::move(other.positions)),
      normals(std::move(other.normals)),
      colors(std::move(other.colors)),
      indices(std::move(other.indices)),
      allowLod(other.allowLod),
      _id(gNextMeshId++) {}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    positions = std::move(other.positions);
    normals = std::move(other.normals);
    colors = std::move(other.colors);
    indices = std::move(other.indices);
    allowLod = other.allowLod;
    MarkChanged();
    return *this;
}

Mesh& Mesh::operator=(const Mesh& other) {
    // Assigning a mesh to itself changes nothing, so it must not raise the version.
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    colors = other.colors;
    indices = other.indices;
    allowLod = other.allowLod;
    MarkChanged();
    return *this;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product is left unnormalised: its length is twice the triangle's area, so legs
        // of 2 and 2 add 4 where legs of 1 and 1 add 1, and larger faces weigh more.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // Vertices with no triangle, or whose faces cancel out, would divide by about zero, so
        // they point up instead.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    MarkChanged();
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, glm::vec4 tint) {
    // Taken before any vertex is added: with 4 vertices present, the other mesh's index 2 becomes
    // 6.
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to the surface when the scale is uneven.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Short arrays are filled up first, otherwise the appended colours and normals would land on
    // earlier vertices.
    if (colors.size() < positions.size()) colors.resize(positions.size(), glm::vec4(1));
    if (normals.size() < positions.size()) normals.resize(positions.size(), glm::vec3(0, 1, 0));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1)));
        const glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
        normals.push_back(glm::normalize(normalMatrix * n));
        colors.push_back((i < other.colors.size() ? other.colors[i] : glm::vec4(1)) * tint);
    }
    for (auto idx : other.indices) indices.push_back(base + idx);
    MarkChanged();
}

glm::vec3 Mesh::BoundsMin() const {
    if (positions.empty()) return glm::vec3(0);
    glm::vec3 m = positions[0];
    for (const auto& p : positions) m = glm::min(m, p);
    return m;
}

glm::vec3 Mesh::BoundsMax() const {
    if (positions.empty()) return glm::vec3(0);
    glm::vec3 m = positions[0];
    for (const auto& p : positions) m = glm::max(m, p);
    return m;
}

}  // namespace engine
