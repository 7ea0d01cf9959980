/*
 * Bakes geometry into Detour tiles and answers nearest-point and path queries on the resulting
 * mesh. A fresh bake by BakeBlob and a file read by ReadNavCache both yield a NavMeshBlob, which
 * MeshFromBlob turns into a live dtNavMesh with its query object. LoadOrBuild hashes the input
 * first, because the hash names the cache file and is checked inside it, and bakes when no usable
 * file turns up. Worker threads run during a bake; afterwards SamplePosition and FindPath share
 * one query object and one polygon filter.
 */
#include "platform/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <thread>

#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavTileBuilder.h"

namespace engine {
namespace {

// Size of the query's node pool. A path search that runs out of nodes still succeeds with a
// partial way, which FindPath treats like a cut one.
constexpr int kQueryNodes = 2048;

// Detour tile data is a memory image of this library's structures: a cache file is only good for the
// same Detour data version and polygon reference width.
constexpr std::uint32_t kLayoutTag = (1u << 16) | (static_cast<std::uint32_t>(DT_NAVMESH_VERSION) << 8) |
                                     static_cast<std::uint32_t>(sizeof(dtPolyRef));

// Smallest number of bits that can number `count` items: 1 gives 0, 5 gives 3 and 8 also gives 3.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// Detour objects come from Detour's own allocator, so they must go back through its free functions
// and not through delete.
struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// One filter serves sampling, path search and callers of NativeNavFilter, so they agree on which
// polygons can be walked.
const dtQueryFilter& WalkFilter() {
    static const dtQueryFilter filter;  // include every flag, exclude none: all walk-flagged polygons
    return filter;
}

// Keeps the polygon whose closest point is nearest to the centre in straight-line distance (Detour's
// own nearest-polygon search favours polygons straight above or below within the climb height).
class NearestPolygon : public dtPolyQuery {
  public:
    // Keeps a reference and a pointer, so the query and the centre array must outlive this object.
    NearestPolygon(const dtNavMeshQuery& query, const float* center) : _query(query), _center(center) {}
    // Detour may hand over the polygons in several batches, so the best one so far is kept in
    // members between calls.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(_query.closestPointOnPoly(refs[i], _center, closest, nullptr))) continue;
            const float dx = closest[0] - _center[0], dy = closest[1] - _center[1],
                        dz = closest[2] - _center[2];
            const float d2 = dx * dx + dy * dy + dz * dz;
            // A zero ref means nothing was found yet, so the first usable polygon is taken
            // whatever its distance. On a tie the earlier polygon stays.
            if (ref == 0 || d2 < bestDistance2) {
                ref = refs[i];
                bestDistance2 = d2;
                std::memcpy(point, closest, sizeof(point));
            }
        }
    }
    dtPolyRef ref = 0;
    float bestDistance2 = 0.0f;
    float point[3] = {0, 0, 0};

  private:
    const dtNavMeshQuery& _query;
    const float* _center;
};

}  // namespace

// The query points into the mesh. Members are destroyed in reverse order, so declaring the mesh
// first makes it outlive the query.
struct NavMesh::Impl {
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    NavBuildSettings settings;
    std::uint64_t hash = 0;
    int tiles = 0;
    int polygons = 0;
};

// Declared where they are used (NavWorld.cpp), so that no header names a Detour type.
dtNavMesh* NativeNavMesh(const NavMesh& mesh);
const dtQueryFilter& NativeNavFilter();
// The pointer is borrowed: the NavMesh still owns the Detour mesh and frees it.
dtNavMesh* NativeNavMesh(const NavMesh& mesh) { return mesh.impl().mesh.get(); }
const dtQueryFilter& NativeNavFilter() { return WalkFilter(); }

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
NavMesh::~NavMesh() = default;

namespace {

// Makes the Detour mesh from tile data; nothing when the data is not acceptable to Detour.
std::unique_ptr<NavMesh::Impl> MeshFromBlob(const NavMeshBlob& blob, std::string* why) {
    // Fills the mesh, the query and the counts; settings and hash are left to the caller. On an
    // early return the smart pointers free whatever was already added.
    auto impl = std::make_unique<NavMesh::Impl>();
    impl->mesh.reset(dtAllocNavMesh());
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->mesh || !impl->query) throw std::bad_alloc();
    dtNavMeshParams params{};
    std::memcpy(params.orig, blob.origin, sizeof(params.orig));
    params.tileWidth = blob.tileWidth;
    params.tileHeight = blob.tileHeight;
    params.maxTiles = std::max(1, blob.maxTiles);
    params.maxPolys = std::max(1, blob.maxPolys);
    // Detour works out the bits for tiles and polygons from these two maxima and refuses the mesh
    // if too few are left for the salt.
    if (dtStatusFailed(impl->mesh->init(&params))) {
        if (why) *why = "mesh parameters rejected";
        return nullptr;
    }
    for (const auto& tile : blob.tiles) {
        // The mesh will own and free this memory, so it must come from dtAlloc. Copying also
        // leaves the blob whole, which LoadOrBuild needs when it writes the blob to the cache
        // afterwards.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!copy) throw std::bad_alloc();
        std::memcpy(copy, tile.data(), tile.size());
        if (dtStatusFailed(
                impl->mesh->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // Ownership passes to the mesh only when addTile succeeds, so a rejected copy is freed
            // here.
            dtFree(copy);
            if (why) *why = "a tile was rejected";
            return nullptr;
        }
        // The mesh uses the buffer in place, so the header at its start can still be read after
        // addTile.
        const dtMeshHeader* header = reinterpret_cast<const dtMeshHeader*>(copy);
        impl->polygons += header->polyCount;
        ++impl->tiles;
    }
    if (dtStatusFailed(impl->query->init(impl->mesh.get(), kQueryNodes))) {
        if (why) *why = "query set-up failed";
        return nullptr;
    }
    return impl;
}

NavMeshBlob BakeBlob(const NavGeometry& geometry, const NavBuildSettings& settings) {
    const PreparedNavInput input(geometry, settings);
    const std::vector<int>& work = input.occupiedTiles();
    // One slot per tile, sized before the threads start. A worker writes only to the slot it
    // claimed, so no lock is needed, and the tile order in the blob does not depend on which
    // thread finishes first.
    std::vector<NavTileResult> results(work.size());
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // fetch_add gives each index to one worker. After a failure the others finish their
        // current tile and stop.
        for (size_t i; (i = next.fetch_add(1)) < work.size() && !failed;) {
            try {
                const int tile = work[i];
                // Tile numbers run row by row: with tilesX = 10, tile 23 is column 3 of row 2.
                results[i] = BuildNavTile(input, tile % input.grid().tilesX, tile / input.grid().tilesX);
            } catch (...) {
                // An exception leaving a thread function would end the process, so the first one
                // is kept for the calling thread and later ones are dropped.
                if (!failed.exchange(true)) failure = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0, which the clamp turns into 1. Three occupied tiles on a
    // 16-core machine give min(3, 8) = 3 threads.
    const size_t threads =
        std::min<size_t>(work.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well. With no tiles the loop is skipped and
    // worker() returns at once.
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // All threads must be joined before `failure` and `results` are read.
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);

    NavMeshBlob blob;
    const NavTileGrid& grid = input.grid();
    blob.origin[0] = grid.origin.x;
    blob.origin[1] = grid.origin.y;
    blob.origin[2] = grid.origin.z;
    blob.tileWidth = blob.tileHeight = grid.tileWorld;
    int maxPolygons = 1;
    for (auto& r : results) {
        // An occupied tile can still yield no data; it is left out and takes no tile number.
        if (r.data.empty()) continue;
        maxPolygons = std::max(maxPolygons, r.polygons);
        blob.tiles.push_back(std::move(r.data));
    }
    // For example, 300 tiles need 9 bits and 70 polygons need 7. Together that is 16, within the
    // 22 bits that a 32-bit reference has left after the salt.
    const int tileBits = BitsFor(std::max<int>(1, static_cast<int>(blob.tiles.size())));
    const int polyBits = BitsFor(maxPolygons);
    // 32-bit polygon references keep 10 bits for the salt; the rest is shared by tiles and polygons.
    if (tileBits + polyBits > static_cast<int>(sizeof(dtPolyRef) * 8) - 10)
        throw std::runtime_error(
            "nav: too many tiles or polygons per tile; raise the cell size or tile count");
    // Rounded up to powers of two, the sizes Detour's bit fields can number: 300 tiles become 512
    // and 70 polygons become 128.
    blob.maxTiles = 1 << tileBits;
    blob.maxPolys = 1 << polyBits;
    return blob;
}

// Zero-padded to 16 digits so that names have a fixed length: hash 255 gives
// 00000000000000ff.navmesh.
std::string HexName(std::uint64_t hash) {
    char name[32];
    std::snprintf(name, sizeof(name), "%016llx.navmesh", static_cast<unsigned long long>(hash));
    return name;
}

}  // namespace

std::shared_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    std::string why;
    auto impl = MeshFromBlob(BakeBlob(geometry, settings), &why);
    if (!impl) throw std::runtime_error("nav: freshly baked mesh rejected: " + why);
    impl->settings = settings;
    impl->hash = HashNavInput(geometry, settings);
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

NavMesh::LoadResult NavMesh::LoadOrBuild(const NavGeometry& geometry, const NavBuildSettings& settings,
                                         const std::filesystem::path& cacheDir) {
    const std::uint64_t hash = HashNavInput(geometry, settings);
    LoadResult result;
    result.file = (cacheDir.empty() ? DefaultCacheDir() : cacheDir) / HexName(hash);

    std::string damage;
    // `damage` stays empty when the file does not exist, which separates a plain miss from a bad
    // file. MeshFromBlob fills it too, so a file that reads well but is rejected by Detour is also
    // rebuilt.
    if (auto blob = ReadNavCache(result.file, kLayoutTag, hash, &damage)) {
        if (auto impl = MeshFromBlob(*blob, &damage)) {
            impl->settings = settings;
            impl->hash = hash;
            result.mesh = std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
            result.source = Source::Cache;
            return result;
        }
    }
    if (!damage.empty()) {
        std::fprintf(stderr, "nav: cache file %s is damaged (%s); rebuilding it\n", result.file.c_str(),
                     damage.c_str());
        result.source = Source::Rebuilt;
    }

    NavMeshBlob blob = BakeBlob(geometry, settings);
    std::string why;
    auto impl = MeshFromBlob(blob, &why);
    if (!impl) throw std::runtime_error("nav: freshly baked mesh rejected: " + why);
    impl->settings = settings;
    impl->hash = hash;
    result.mesh = std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
    // A failed write is only logged, as the mesh in `result` is already complete.
    if (!WriteNavCache(result.file, kLayoutTag, hash, blob, &why))
        std::fprintf(stderr, "nav: navigation mesh not cached: %s\n", why.c_str());
    return result;
}

std::filesystem::path NavMesh::DefaultCacheDir() {
    // A relative XDG_CACHE_HOME is ignored, so the cache does not depend on the working directory.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "eggborn" / "nav";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "eggborn" / "nav";
    // Last resort when neither variable gives a usable folder.
    return std::filesystem::temp_directory_path() / "eggborn" / "nav";
}

std::optional<NavHit> NavMesh::SamplePosition(glm::vec3 pos, float maxDistance) const {
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f) || _impl->tiles == 0) return std::nullopt;
    const float center[3] = {pos.x, pos.y, pos.z};
    const float reach = std::min(maxDistance, 1.0e5f);  // keeps tile arithmetic in range
    // Half-sizes of the search box around the sphere. Its corners stick out: with a reach of 5, a
    // point offset by (4, 0, 4) is inside the box but 5.66 away.
    const float extents[3] = {reach, reach, reach};
    NearestPolygon nearest(*_impl->query, center);
    if (dtStatusFailed(_impl->query->queryPolygons(center, extents, &WalkFilter(), &nearest)))
        return std::nullopt;
    // queryPolygons searches a box; the answer must also lie within the sphere.
    if (nearest.ref == 0 || nearest.bestDistance2 > maxDistance * maxDistance) return std::nullopt;
    NavHit hit;
    hit.position = glm::vec3(nearest.point[0], nearest.point[1], nearest.point[2]);
    hit.distance = std::sqrt(nearest.bestDistance2);
    return hit;
}

// Works in three stages: snap both ends to polygons, find the chain of polygons between them, then
// pull a straight line through that chain to get the corners.
std::vector<glm::vec3> NavMesh::FindPath(glm::vec3 from, glm::vec3 to, float reach, int maxCorners) const {
    std::vector<glm::vec3> corners;
    if (_impl->tiles == 0 || maxCorners < 1 || !(reach > 0.0f)) return corners;
    const float extents[3] = {reach, reach, reach};
    const float start[3] = {from.x, from.y, from.z}, end[3] = {to.x, to.y, to.z};
    NearestPolygon first(*_impl->query, start), last(*_impl->query, end);
    if (dtStatusFailed(_impl->query->queryPolygons(start, extents, &WalkFilter(), &first)) || first.ref == 0)
        return corners;
    if (dtStatusFailed(_impl->query->queryPolygons(end, extents, &WalkFilter(), &last)) || last.ref == 0)
        return corners;
    // A longer chain is cut after this many polygons and still counts as success, so the way then
    // ends early, as on a cut mesh.
    constexpr int kMaxPolygons = 256;
    dtPolyRef polygons[kMaxPolygons];
    int polygonCount = 0;
    if (dtStatusFailed(_impl->query->findPath(first.ref, last.ref, first.point, last.point, &WalkFilter(),
                                              polygons, &polygonCount, kMaxPolygons)) ||
        polygonCount == 0)
        return corners;
    // A cut way ends on the last polygon reached, at its point nearest to the goal.
    float goal[3] = {last.point[0], last.point[1], last.point[2]};
    if (polygons[polygonCount - 1] != last.ref)
        _impl->query->closestPointOnPoly(polygons[polygonCount - 1], last.point, goal, nullptr);
    // Three floats per corner. findStraightPath stops when the buffer is full, so a way with more
    // bends returns its first maxCorners corners. The list begins with the snapped start point, so
    // an unbent way normally gives two corners.
    std::vector<float> points(static_cast<std::size_t>(maxCorners) * 3);
    int count = 0;
    if (dtStatusFailed(_impl->query->findStraightPath(first.point, goal, polygons, polygonCount,
                                                      points.data(), nullptr, nullptr, &count, maxCorners)))
        return corners;
    for (int i = 0; i < count; ++i) corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    return corners;
}

int NavMesh::tileCount() const { return _impl->tiles; }
int NavMesh::polygonCount() const { return _impl->polygons; }
std::uint64_t NavMesh::inputHash() const { return _impl->hash; }
const NavBuildSettings& NavMesh::settings() const { return _impl->settings; }

}  // namespace engine
