#pragma once
// A tiled navigation mesh (Recast/Detour behind the wall of this header).
//
// Contract
// - Build() bakes the mesh from geometry; LoadOrBuild() first looks in the on-disk cache (one file per
//   hash of geometry and settings) and builds and stores the mesh only on a miss. A damaged or
//   unreadable cache file is rebuilt and rewritten (one log line says so), never a crash.
// - A NavMesh is immutable after it is made; queries are const and main-thread only (the query object
//   keeps scratch state).
// - Agents of a NavWorld reference the mesh they walk on: keep the mesh alive as long as the world
//   uses it (NavWorld holds a shared_ptr).
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/NavGeometry.h"

namespace engine {

struct NavHit {
    glm::vec3 position{0.0f};  // the nearest point on the mesh surface
    float distance = 0.0f;     // straight-line distance from the sampled point
};

class NavMesh {
  public:
    enum class Source { Built, Cache, Rebuilt };  // Rebuilt: a damaged cache file was replaced

    struct LoadResult {
        std::shared_ptr<NavMesh> mesh;
        Source source = Source::Built;
        std::filesystem::path file;  // the cache file read or written
    };

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Bakes every tile that holds geometry (tiles are built on worker threads). An input with no
    // walkable surface gives a mesh with no tiles, on which every query misses.
    static std::shared_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings = {});

    // The cached mesh for this input from `cacheDir` (DefaultCacheDir() when empty), or a fresh build
    // that is then written there (atomically: a crash mid-write leaves no half file). An unwritable
    // folder only costs the cache: the built mesh is still returned.
    static LoadResult LoadOrBuild(const NavGeometry& geometry, const NavBuildSettings& settings = {},
                                  const std::filesystem::path& cacheDir = {});

    // $XDG_CACHE_HOME/eggborn/nav, or ~/.cache/eggborn/nav.
    static std::filesystem::path DefaultCacheDir();

    // The nearest point of the mesh within maxDistance of pos (a sphere), or nothing. A point over or
    // under the surface finds the surface point straight below or above it when that is nearest.
    std::optional<NavHit> SamplePosition(glm::vec3 pos, float maxDistance) const;

    // The corners of the shortest walk on the mesh from `from` to `to` (each first snapped to the mesh
    // within `reach`), ending at `to`'s surface point, or at the reachable point nearest to it when
    // the way is cut; empty when either end has no mesh near. At most `maxCorners` corners.
    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to, float reach = 5.0f,
                                    int maxCorners = 64) const;

    int tileCount() const;
    int polygonCount() const;
    std::uint64_t inputHash() const;
    const NavBuildSettings& settings() const;

    struct Impl;
    Impl& impl() const { return *_impl; }

  private:
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
