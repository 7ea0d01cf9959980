/*
 * Bakes navigation geometry into Detour tile data with Recast, in two stages. Preparing the input
 * checks the geometry, lays a grid of square tiles over its bounds and sorts triangles and boxes
 * into index lists per tile. Baking then reads that shared input for a single tile, voxelizes what
 * touches it, and turns the walkable surface into regions, contours, polygons and finally one
 * block of bytes. Terrains have no index lists; each tile cuts its own window out of their height
 * samples. Bad input and failed stages throw, while a tile without walkable surface gives empty
 * data.
 */
#include "platform/nav/NavTileBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

constexpr unsigned short kWalkFlag = 1;

// Recast objects must go back through their own free functions. One overload for each type lets
// RcPtr release them on the early returns and throws of the bake as well.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

// The bits of i pick the sign on each axis: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
// (binary 101) is therefore +x, -y, +z.
void BoxCorners(const NavBox& box, glm::vec3 (&corner)[8]) {
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local((i & 1) ? box.halfExtents.x : -box.halfExtents.x,
                              (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                              (i & 4) ? box.halfExtents.z : -box.halfExtents.z);
        corner[i] = box.center + box.rotation * local;
    }
}

// Convex hull of the box's corners seen from above, counter-clockwise in (x, z).
std::vector<glm::vec2> Footprint(const NavBox& box) {
    glm::vec3 corner[8];
    BoxCorners(box, corner);
    std::vector<glm::vec2> pts;
    for (const auto& c : corner) pts.emplace_back(c.x, c.z);
    // The hull is built as two chains swept along x, which needs the points ordered by x and, for
    // equal x, by z (held in y here).
    std::sort(pts.begin(), pts.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // The two chains together can briefly hold more than the eight input points, hence twice the
    // room.
    std::vector<glm::vec2> hull(2 * pts.size());
    size_t k = 0;
    // Lower chain: the last point is dropped while it does not make a left turn. Zero counts as no
    // turn, which also removes duplicates: the eight corners of an unrotated box fall on four
    // points, each twice.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Upper chain, walking back from the rightmost point. The limit t keeps this pass from popping
    // points of the finished lower chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The walk back ends on the starting point, so the last entry repeats the first and is cut
    // off.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Depends on the counter-clockwise order from Footprint: a negative cross product puts p to the
// right of an edge and so outside. Points on an edge count as inside, and a hull of fewer than
// three points contains nothing.
bool InsideConvex(const std::vector<glm::vec2>& hull, glm::vec2 p) {
    for (size_t i = 0; i < hull.size(); ++i) {
        const glm::vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
    }
    return hull.size() >= 3;
}

// Recast voxelizes surfaces, not volumes: a box given as faces would leave walkable ground inside it.
// So each box becomes solid columns from its lowest to its highest point over its footprint.
void RasterizeSolidBox(rcContext* ctx, const NavBox& box, float maxSlope, int mergeThreshold,
                       rcHeightfield& hf) {
    glm::vec3 corner[8];
    BoxCorners(box, corner);
    float ylo = corner[0].y, yhi = corner[0].y;
    for (const auto& c : corner) {
        ylo = std::min(ylo, c.y);
        yhi = std::max(yhi, c.y);
    }
    const std::vector<glm::vec2> hull = Footprint(box);
    glm::vec2 lo = hull.empty() ? glm::vec2(0) : hull[0], hi = lo;
    for (const auto& p : hull) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The y part of the rotated up axis is the cosine of the tilt. With a 45 degree limit the
    // threshold is about 0.707, so a tilt of 30 degrees (0.866) passes; the absolute value lets an
    // upside-down box pass too.
    const float up = (box.rotation * glm::vec3(0, 1, 0)).y;
    const bool flatEnough = std::abs(up) >= std::cos(glm::radians(maxSlope));
    const unsigned char area = box.walkableTop && flatEnough ? RC_WALKABLE_AREA : RC_NULL_AREA;
    // Rounds outward so the span covers the whole box: with ch 0.2, a box from 0.5 to 1.1 above
    // bmin fills voxels 2 to 6. The limits keep the values within what a Recast span can store.
    const int smin = std::max(0, static_cast<int>(std::floor((ylo - hf.bmin[1]) / hf.ch)));
    const int smax = std::min(RC_SPAN_MAX_HEIGHT, static_cast<int>(std::ceil((yhi - hf.bmin[1]) / hf.ch)));
    if (smax <= smin) return;
    // The box may reach past this tile, so the cell range is clamped to the heightfield. In lo and
    // hi, y holds world z.
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - hf.bmin[0]) / hf.cs)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((hi.x - hf.bmin[0]) / hf.cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.y - hf.bmin[2]) / hf.cs)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((hi.y - hf.bmin[2]) / hf.cs)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            // A column is filled when its cell centre lies in the footprint; with cs 0.5 and bmin
            // 0, cell 3 is tested at 1.75. This is what follows the outline of a turned box
            // instead of its bounding rectangle.
            const glm::vec2 center(hf.bmin[0] + (x + 0.5f) * hf.cs, hf.bmin[2] + (z + 0.5f) * hf.cs);
            if (!InsideConvex(hull, center)) continue;
            if (!rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin),
                           static_cast<unsigned short>(smax), area, mergeThreshold))
                throw std::runtime_error("nav: out of memory for box spans");
        }
}

}  // namespace

// Only a reference to the geometry is stored, while the settings are copied. The caller must keep
// the geometry alive and unchanged until the last tile is baked, because terrains and boxes are
// read from it again then.
PreparedNavInput::PreparedNavInput(const NavGeometry& geometry, const NavBuildSettings& settings)
    : _geometry(geometry), _settings(settings) {
    if (settings.cellSize <= 0.0f || settings.cellHeight <= 0.0f || settings.tileSize < settings.cellSize)
        throw std::invalid_argument("nav: cell size, cell height and tile size must be positive");

    std::vector<glm::vec3> tris;
    std::vector<bool> walkable;
    for (const NavTriangleMesh& mesh : geometry.meshes) {
        // Unrolls indexed meshes to three vertices per triangle with one walkable entry each. One
        // or two left-over indices at the end are ignored.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            for (int k = 0; k < 3; ++k) {
                const int idx = mesh.indices[i + k];
                if (idx < 0 || static_cast<size_t>(idx) >= mesh.vertices.size())
                    throw std::invalid_argument("nav: triangle mesh index out of range");
                tris.push_back(mesh.vertices[idx]);
            }
            walkable.push_back(mesh.walkable);
        }
    }

    // The bounds start inverted so that the first point sets both ends. If nothing is added,
    // bmin.x stays above bmax.x, which is how empty geometry is recognised below.
    glm::vec3 bmin(std::numeric_limits<float>::max()), bmax(-std::numeric_limits<float>::max());
    for (const glm::vec3& v : tris) {
        bmin = glm::min(bmin, v);
        bmax = glm::max(bmax, v);
    }
    // Same order as geometry.boxes, since the position in this list becomes the box index stored
    // in the tile lists.
    std::vector<std::pair<glm::vec3, glm::vec3>> boxBounds;
    for (const NavBox& box : geometry.boxes) {
        glm::vec3 corner[8];
        BoxCorners(box, corner);
        glm::vec3 lo = corner[0], hi = corner[0];
        for (const auto& c : corner) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        boxBounds.emplace_back(lo, hi);
        bmin = glm::min(bmin, lo);
        bmax = glm::max(bmax, hi);
    }
    for (const NavTerrain& t : geometry.terrains) {
        if (t.width < 2 || t.depth < 2 || t.cellSize <= 0.0f || t.cellSizeZ < 0.0f ||
            t.heights.size() != static_cast<size_t>(t.width) * t.depth)
            throw std::invalid_argument("nav: terrain needs width, depth >= 2 and width * depth heights");
        // A terrain's heights are relative to its origin, so its lowest and highest samples are
        // enough for the vertical bounds.
        const auto [lo, hi] = std::minmax_element(t.heights.begin(), t.heights.end());
        bmin = glm::min(bmin, glm::vec3(t.origin.x, t.origin.y + *lo, t.origin.z));
        bmax = glm::max(bmax, glm::vec3(t.origin.x + (t.width - 1) * t.cellSize, t.origin.y + *hi,
                                        t.origin.z + (t.depth - 1) * t.spacingZ()));
    }
    // The grid keeps zero tiles and the occupied list stays empty, so there is no tile to bake.
    if (bmin.x > bmax.x) return;  // nothing at all

    // Rounds the tile up to whole cells so that neighbouring tiles meet on a cell boundary: size
    // 64 with cell 0.3 gives 214 cells, or 64.2 units.
    _grid.tileCells = std::max(1, static_cast<int>(std::ceil(settings.tileSize / settings.cellSize)));
    _grid.tileWorld = _grid.tileCells * settings.cellSize;
    _grid.origin = bmin;
    _grid.minY = bmin.y;
    _grid.maxY = bmax.y;
    // At least one tile, because geometry with no extent along an axis would otherwise give zero.
    _grid.tilesX = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / _grid.tileWorld)));
    _grid.tilesZ = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / _grid.tileWorld)));
    // The product is formed in 64 bits so it cannot overflow before the test. The limit of 1048576
    // tiles bounds the per-tile lists allocated below.
    if (static_cast<long long>(_grid.tilesX) * _grid.tilesZ > (1 << 20))
        throw std::invalid_argument("nav: geometry spans too many tiles");

    // A tile sees what lies within its border too (walls just outside still narrow the mesh inside).
    const float border = (std::ceil(settings.agentRadius / settings.cellSize) + 3) * settings.cellSize;
    // The border must match borderSize in BuildNavTile, or a tile would miss shapes in its margin.
    // With radius 0.5 and cell 0.3 it is 2 + 3 cells, or 1.5 units; on tiles of 64.2 units, a
    // triangle from x 10 to 63 past the origin then lands in tiles 0 and 1.
    auto tileRange = [&](float lo, float hi, float origin, int count, int& first, int& last) {
        first = std::max(0, static_cast<int>(std::floor((lo - border - origin) / _grid.tileWorld)));
        last = std::min(count - 1, static_cast<int>(std::floor((hi + border - origin) / _grid.tileWorld)));
    };
    _buckets.resize(static_cast<size_t>(_grid.tilesX) * _grid.tilesZ);
    _boxBuckets.resize(_buckets.size());
    std::vector<char> occupied(_buckets.size(), 0);
    const size_t triCount = tris.size() / 3;
    _soup.verts.reserve(tris.size() * 3);
    for (size_t i = 0; i < triCount; ++i) {
        const glm::vec3 lo = glm::min(glm::min(tris[3 * i], tris[3 * i + 1]), tris[3 * i + 2]);
        const glm::vec3 hi = glm::max(glm::max(tris[3 * i], tris[3 * i + 1]), tris[3 * i + 2]);
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& v = tris[3 * i + k];
            _soup.verts.insert(_soup.verts.end(), {v.x, v.y, v.z});
        }
        _soup.walkable.push_back(walkable[i] ? 1 : 0);
        int x0, x1, z0, z1;
        tileRange(lo.x, hi.x, _grid.origin.x, _grid.tilesX, x0, x1);
        tileRange(lo.z, hi.z, _grid.origin.z, _grid.tilesZ, z0, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                // A triangle is listed in each tile that its bounding rectangle plus border
                // touches. Only its index is stored, and it points to nine floats in the soup.
                _buckets[x + z * _grid.tilesX].push_back(static_cast<int>(i));
                occupied[x + z * _grid.tilesX] = 1;
            }
    }
    for (size_t i = 0; i < boxBounds.size(); ++i) {
        int x0, x1, z0, z1;
        tileRange(boxBounds[i].first.x, boxBounds[i].second.x, _grid.origin.x, _grid.tilesX, x0, x1);
        tileRange(boxBounds[i].first.z, boxBounds[i].second.z, _grid.origin.z, _grid.tilesZ, z0, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                _boxBuckets[x + z * _grid.tilesX].push_back(static_cast<int>(i));
                occupied[x + z * _grid.tilesX] = 1;
            }
    }
    // Terrains only mark tiles as occupied; BuildNavTile finds the samples it needs by itself.
    for (const NavTerrain& t : geometry.terrains) {
        int x0, x1, z0, z1;
        tileRange(t.origin.x, t.origin.x + (t.width - 1) * t.cellSize, _grid.origin.x, _grid.tilesX, x0, x1);
        tileRange(t.origin.z, t.origin.z + (t.depth - 1) * t.spacingZ(), _grid.origin.z, _grid.tilesZ, z0,
                  z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) occupied[x + z * _grid.tilesX] = 1;
    }
    // Going through the flags lists each tile once, in ascending order, however many shapes touch
    // it.
    for (size_t i = 0; i < occupied.size(); ++i)
        if (occupied[i]) _occupied.push_back(static_cast<int>(i));
}

// The input is only read, and the context and buffers are local to the call, which is what lets
// tiles bake in parallel. tileX and tileZ must lie inside the grid, as the per-tile lists are
// indexed without a range check.
NavTileResult BuildNavTile(const PreparedNavInput& input, int tileX, int tileZ) {
    NavTileResult result;
    result.tileX = tileX;
    result.tileZ = tileZ;
    const NavBuildSettings& s = input.settings();
    const NavTileGrid& g = input.grid();

    // Recast counts walkable height, climb and radius in voxels.
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more able than the real one. With cell height 0.3, a height of 2.0 becomes 7 voxels and a
    // climb of 0.5 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give the side of a square in cells, but Recast wants an area: a side of 8 means
    // 64 cells.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    // Detour stores at most 6 vertices per polygon and refuses tile data with more.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = g.tileCells;
    // The margin holds the agent's radius plus 3 cells, so erosion and region building see the
    // surroundings of the tile. A tile of 214 cells with radius 2 becomes 214 + 2 * 5 = 224 cells
    // wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // Zero turns off height sampling inside polygons; Recast accepts either zero or a spacing of
    // at least 0.9.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    const float tileMinX = g.origin.x + tileX * g.tileWorld;
    const float tileMinZ = g.origin.z + tileZ * g.tileWorld;
    const float borderWorld = cfg.borderSize * cfg.cs;
    cfg.bmin[0] = tileMinX - borderWorld;
    // The vertical range comes from the whole grid, not from this tile, so that all tiles count
    // voxels from the same base and heights agree along shared edges.
    cfg.bmin[1] = g.minY - 1.0f;
    cfg.bmin[2] = tileMinZ - borderWorld;
    cfg.bmax[0] = tileMinX + g.tileWorld + borderWorld;
    cfg.bmax[1] = g.maxY + s.agentHeight + 1.0f;
    cfg.bmax[2] = tileMinZ + g.tileWorld + borderWorld;

    rcContext ctx(false);
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        throw std::runtime_error("nav: out of memory for a tile heightfield");

    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (const NavTerrain& t : input.geometry().terrains) {
        // Only the cells under this tile (and its border) are turned into triangles.
        const int x0 = std::max(0, static_cast<int>(std::floor((cfg.bmin[0] - t.origin.x) / t.cellSize)));
        const int z0 = std::max(0, static_cast<int>(std::floor((cfg.bmin[2] - t.origin.z) / t.spacingZ())));
        // Floor at the low end and ceil at the high end keep cells that are only partly covered.
        // For bounds 62.7 to 129.9 and cells of 2 units from origin 0, samples 31 to 65 are used.
        const int x1 =
            std::min(t.width - 1, static_cast<int>(std::ceil((cfg.bmax[0] - t.origin.x) / t.cellSize)));
        const int z1 =
            std::min(t.depth - 1, static_cast<int>(std::ceil((cfg.bmax[2] - t.origin.z) / t.spacingZ())));
        // Fewer than two samples along an axis make no cell: the terrain does not reach this tile.
        if (x0 >= x1 || z0 >= z1) continue;
        verts.clear();
        tris.clear();
        const int nx = x1 - x0 + 1;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                verts.insert(verts.end(),
                             {t.origin.x + x * t.cellSize, t.HeightAt(x, z), t.origin.z + z * t.spacingZ()});
        for (int z = 0; z < z1 - z0; ++z)
            for (int x = 0; x < nx - 1; ++x) {
                // a and b are neighbours along x, c and d the same pair one row further in z. The
                // order a, c, b and b, c, d makes both normals point up; reversed, the slope test
                // would reject all of the ground.
                const int a = z * nx + x, b = a + 1, c = a + nx, d = c + 1;
                tris.insert(tris.end(), {a, c, b, b, c, d});
            }
        const int nt = static_cast<int>(tris.size() / 3);
        // rcMarkWalkableTriangles only sets the walkable area and leaves steep triangles as they
        // are, so they must start as null.
        areas.assign(nt, RC_NULL_AREA);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(),
                                static_cast<int>(verts.size() / 3), tris.data(), nt, areas.data());
        // One corner below minWalkableHeight is enough to rule out the whole triangle. It is still
        // rasterized, so its surface stays in the heightfield without being walkable.
        for (int i = 0; i < nt; ++i)
            for (int k = 0; k < 3; ++k)
                if (verts[3 * tris[3 * i + k] + 1] < t.minWalkableHeight) areas[i] = RC_NULL_AREA;
        if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                                  areas.data(), nt, *solid, cfg.walkableClimb))
            throw std::runtime_error("nav: could not rasterize terrain");
    }

    const auto& bucket = input.trianglesOfTile(tileX + tileZ * g.tilesX);
    if (!bucket.empty()) {
        const auto& soup = input.soup();
        verts.clear();
        tris.clear();
        areas.clear();
        std::vector<unsigned char> walkable;
        // Copies each triangle's nine floats without sharing vertices, so its indices are simply
        // the next three. Triangle 3 starts at float 27 of the soup.
        for (int i : bucket) {
            const int base = static_cast<int>(verts.size() / 3);
            verts.insert(verts.end(), soup.verts.begin() + 9 * i, soup.verts.begin() + 9 * i + 9);
            tris.insert(tris.end(), {base, base + 1, base + 2});
            walkable.push_back(soup.walkable[i]);
        }
        const int nt = static_cast<int>(bucket.size());
        areas.assign(nt, RC_NULL_AREA);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(),
                                static_cast<int>(verts.size() / 3), tris.data(), nt, areas.data());
        // Comes after the slope test, which would otherwise mark flat faces of non-walkable meshes
        // again. These triangles still take up space as obstacles.
        for (int i = 0; i < nt; ++i)
            if (!walkable[i]) areas[i] = RC_NULL_AREA;
        if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                                  areas.data(), nt, *solid, cfg.walkableClimb))
            throw std::runtime_error("nav: could not rasterize obstacles");
    }

    // Boxes must be in the heightfield before the filters run, because those judge ledges and
    // headroom from the neighbouring spans. Ground that falls inside a box is merged into its
    // solid column.
    for (int b : input.boxesOfTile(tileX + tileZ * g.tilesX))
        RasterizeSolidBox(&ctx, input.geometry().boxes[b], cfg.walkableSlopeAngle, cfg.walkableClimb, *solid);

    // The order matters: this filter can make a low obstacle above walkable ground walkable, and
    // the next two then remove ledges and places without enough headroom, including any it has
    // just added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        throw std::runtime_error("nav: could not build a compact heightfield");
    // The compact copy holds all that the later stages need, so the voxel spans are freed early.
    solid.reset();
    if (chf->spanCount == 0) return result;
    // Pulls the walkable area back from walls and edges by the agent's radius, so that queries can
    // treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) throw std::runtime_error("nav: erosion failed");
    // Region building reads the distance field, so that has to come first. Cells in the border get
    // no polygons, which keeps neighbouring tiles from overlapping.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        throw std::runtime_error("nav: region partition failed");

    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        throw std::runtime_error("nav: contour build failed");
    if (cset->nconts == 0) return result;
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        throw std::runtime_error("nav: polygon mesh build failed");
    if (pmesh->npolys == 0) return result;
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        throw std::runtime_error("nav: detail mesh build failed");

    // Detour's default filter skips polygons without flags: every walkable polygon gets the walk flag
    // and area 0 (cost 1).
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = kWalkFlag;
    }

    // The params only borrow the arrays of pmesh and dmesh, so both must stay alive until
    // dtCreateNavMeshData has packed them into its own block.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tileX;
    // Detour calls the second grid axis y; here it is world z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds, so they describe the tile itself and
    // not the larger area in cfg.
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        throw std::runtime_error("nav: tile data creation failed");
    // Detour allocated the block, so it must be released with dtFree. Copying it first leaves the
    // result owning plain bytes that can be cached or handed on.
    result.data.assign(data, data + size);
    result.polygons = pmesh->npolys;
    dtFree(data);
    return result;
}

}  // namespace engine
