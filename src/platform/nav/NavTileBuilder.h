#pragma once
// Inside the nav module only: the geometry cut into tiles and baked tile by tile.
//
// PreparedNavInput turns the scene geometry into what a tile needs (obstacle triangles bucketed per
// tile, the tile grid); BuildNavTile bakes one tile into Detour tile data (empty when the tile has no
// walkable surface). BuildNavTile is thread-safe for distinct tiles of one PreparedNavInput.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/nav/NavGeometry.h"

namespace engine {

struct NavTileGrid {
    glm::vec3 origin{0.0f};   // min corner of tile (0, 0); y is the lowest geometry
    float tileWorld = 64.0f;  // tile edge in world units (a whole number of cells)
    int tileCells = 0;        // tile edge in cells
    int tilesX = 0;
    int tilesZ = 0;
    float minY = 0.0f;
    float maxY = 0.0f;
};

class PreparedNavInput {
  public:
    PreparedNavInput(const NavGeometry& geometry, const NavBuildSettings& settings);

    const NavTileGrid& grid() const { return _grid; }
    const NavBuildSettings& settings() const { return _settings; }
    const NavGeometry& geometry() const { return _geometry; }
    // Tiles that may hold geometry, as x + z * tilesX.
    const std::vector<int>& occupiedTiles() const { return _occupied; }

    // Mesh triangles touching a tile: 9 floats each, with their area flags.
    struct Soup {
        std::vector<float> verts;
        std::vector<unsigned char> walkable;  // 1: walkable when the slope allows
    };
    const Soup& soup() const { return _soup; }
    const std::vector<int>& trianglesOfTile(int tile) const { return _buckets[tile]; }
    // Boxes touching a tile (indices into geometry().boxes); they are filled in solid, not as faces.
    const std::vector<int>& boxesOfTile(int tile) const { return _boxBuckets[tile]; }

  private:
    const NavGeometry& _geometry;
    NavBuildSettings _settings;
    NavTileGrid _grid;
    Soup _soup;
    std::vector<std::vector<int>> _buckets;
    std::vector<std::vector<int>> _boxBuckets;
    std::vector<int> _occupied;
};

struct NavTileResult {
    int tileX = 0;
    int tileZ = 0;
    int polygons = 0;
    std::vector<unsigned char> data;  // Detour tile data; empty when nothing walkable
};

NavTileResult BuildNavTile(const PreparedNavInput& input, int tileX, int tileZ);

}  // namespace engine
