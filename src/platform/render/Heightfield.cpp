/*
 * Holds a grid of heights, answers height and normal queries at any world x, z, and turns the grid
 * into one mesh or a row-by-row list of chunk meshes. Both builds go through BuildBlock() and
 * AddVertex() with a palette measured over the whole grid, which is what makes separately built
 * chunks agree in colour. Stored heights are relative to the origin's y, which Sample() and
 * AddVertex() add.
 */
#include "platform/render/Heightfield.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

// Makes a flat grid. Sizes below 2 are raised to 2 first, so of the checks in the other
// constructor only the cell size can still fail.
Heightfield::Heightfield(int width, int depth, float cellSize, glm::vec3 origin)
    : Heightfield(std::vector<float>(std::size_t(std::max(width, 2)) * std::max(depth, 2), 0.0f),
                  std::max(width, 2), std::max(depth, 2), cellSize, origin) {}

Heightfield::Heightfield(std::vector<float> heights, int width, int depth, float cellSize, glm::vec3 origin)
    : _width(width), _depth(depth), _cell(cellSize), _origin(origin), _heights(std::move(heights)) {
    // Tests the member, because the `heights` parameter has already been moved from.
    if (width < 2 || depth < 2 || _heights.size() != std::size_t(width) * depth || cellSize <= 0)
        throw std::invalid_argument(
            "heightfield: need at least 2x2 heights, width*depth of them, and a cell size > 0");
}

float Heightfield::Sample(float x, float z) const {
    const float fx = std::clamp((x - _origin.x) / _cell, 0.0f, float(_width - 1));
    const float fz = std::clamp((z - _origin.z) / _cell, 0.0f, float(_depth - 1));
    // The cell index stops one short of the last point so that i + 1 and j + 1 exist. With a width
    // of 5, the far edge gives fx = 4, i = 3 and tx = 1, which reads point 4 exactly.
    const int i = std::min(int(fx), _width - 2), j = std::min(int(fz), _depth - 2);
    const float tx = fx - i, tz = fz - j;
    const float h0 = At(i, j) * (1 - tx) + At(i + 1, j) * tx;
    const float h1 = At(i, j + 1) * (1 - tx) + At(i + 1, j + 1) * tx;
    return _origin.y + h0 * (1 - tz) + h1 * tz;
}

// Takes the height difference across one cell to either side. Where the ground rises 1 per cell of
// size 1, dx is 2 and the vector (-2, 2, 0) normalizes to a y of about 0.71.
glm::vec3 Heightfield::Normal(float x, float z) const {
    const float e = _cell;
    const float dx = Sample(x + e, z) - Sample(x - e, z);
    const float dz = Sample(x, z + e) - Sample(x, z - e);
    return glm::normalize(glm::vec3(-dx, 2 * e, -dz));
}

// The palette keeps a pointer to `color`, so it must not outlive the caller's function. The floor
// on the range avoids dividing by zero on a flat grid.
Heightfield::Palette Heightfield::MakePalette(const ColorFunction& color) const {
    const auto [lo, hi] = std::minmax_element(_heights.begin(), _heights.end());
    return {&color, *lo, std::max(*hi - *lo, 1e-3f)};
}

void Heightfield::AddVertex(Mesh& mesh, int i, int j, const Palette& palette) const {
    const glm::vec3 p = _origin + glm::vec3(i * _cell, At(i, j), j * _cell);
    // Comes from the whole grid and not from the block's triangles, so vertices repeated along a
    // chunk border get equal normals.
    const glm::vec3 n = Normal(p.x, p.z);
    const float slope = 1.0f - n.y;
    glm::vec4 c;
    if (*palette.color) {
        c = (*palette.color)(p.y, slope, p);
    } else {
        const float t = (At(i, j) - palette.lo) / palette.range;
        static const glm::vec4 bands[5] = {{0.80f, 0.74f, 0.52f, 1},
                                           {0.36f, 0.58f, 0.24f, 1},
                                           {0.30f, 0.46f, 0.20f, 1},
                                           {0.50f, 0.45f, 0.40f, 1},
                                           {0.94f, 0.95f, 0.97f, 1}};
        const float stops[5] = {0.0f, 0.12f, 0.5f, 0.75f, 0.92f};
        c = bands[0];
        // Each band blends in over 0.06 of the height range, centred on its stop: t = 0.12 is half
        // first band and half second, t = 0.15 fully the second.
        for (int b = 1; b < 5; ++b)
            c = glm::mix(c, bands[b], std::clamp((t - stops[b]) / 0.06f + 0.5f, 0.0f, 1.0f));
        // Rock begins at slope 0.25 (about 41 degrees) and covers fully from 0.45 (about 57
        // degrees).
        c = glm::mix(c, glm::vec4(0.46f, 0.42f, 0.38f, 1), std::clamp((slope - 0.25f) * 5.0f, 0.0f, 1.0f));
    }
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.colors.push_back(c);
}

std::shared_ptr<Mesh> Heightfield::BuildBlock(int i0, int j0, int i1, int j1, const Palette& palette) const {
    auto mesh = std::make_shared<Mesh>();
    const int w = i1 - i0 + 1;
    mesh->positions.reserve(std::size_t(w) * (j1 - j0 + 1));
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) AddVertex(*mesh, i, j, palette);
    for (int j = 0; j < j1 - j0; ++j) {
        for (int i = 0; i < i1 - i0; ++i) {
            // The corners run a, d, c, b around the cell, so both triangles wind the same way,
            // with (d - a) x (c - a) pointing up. Indices count from the block's own first vertex.
            const std::uint32_t a = j * w + i, b = a + 1, d = a + w, c = d + 1;
            mesh->indices.insert(mesh->indices.end(), {a, d, c, a, c, b});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Heightfield::BuildMesh(const ColorFunction& color) const {
    return BuildBlock(0, 0, _width - 1, _depth - 1, MakePalette(color));
}

// Rounds up over width - 1 cells: 10 points are 9 cells, and chunks of 4 give 8 / 4 + 1 = 3, the
// last one cell wide.
int Heightfield::ChunksX(int chunkCells) const { return (_width - 2) / std::max(chunkCells, 1) + 1; }

int Heightfield::ChunksZ(int chunkCells) const { return (_depth - 2) / std::max(chunkCells, 1) + 1; }

std::vector<std::shared_ptr<Mesh>> Heightfield::BuildChunkMeshes(int chunkCells,
                                                                 const ColorFunction& color) const {
    // A step below 1 would keep the loops from advancing.
    chunkCells = std::max(chunkCells, 1);
    const Palette palette = MakePalette(color);
    std::vector<std::shared_ptr<Mesh>> chunks;
    chunks.reserve(std::size_t(ChunksX(chunkCells)) * ChunksZ(chunkCells));
    for (int j0 = 0; j0 + 1 < _depth; j0 += chunkCells) {
        for (int i0 = 0; i0 + 1 < _width; i0 += chunkCells) {
            auto mesh = BuildBlock(i0, j0, std::min(i0 + chunkCells, _width - 1),
                                   std::min(j0 + chunkCells, _depth - 1), palette);
            // A coarse copy would move its border off the neighbour's and open a crack.
            mesh->allowLod = false;
            chunks.push_back(std::move(mesh));
        }
    }
    return chunks;
}

}  // namespace engine
