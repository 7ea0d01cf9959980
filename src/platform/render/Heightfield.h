#pragma once
// A terrain height grid and the mesh built from it.
//
// Grid point (i, j) lies at origin + (i * cellSize, heights[j * width + i], j * cellSize): i runs
// along +x, j along +z. Sample() interpolates between grid points and clamps outside the grid.
// BuildMesh() colours vertices by height (sand, grass, earth, rock, snow from low to high, over the
// grid's own height range) and paints steep slopes as rock, unless a colour function is given.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

class Heightfield {
  public:
    using ColorFunction = std::function<glm::vec4(float height, float slope, glm::vec3 position)>;

    Heightfield(int width, int depth, float cellSize, glm::vec3 origin = glm::vec3(0));
    Heightfield(std::vector<float> heights, int width, int depth, float cellSize,
                glm::vec3 origin = glm::vec3(0));

    int width() const { return _width; }
    int depth() const { return _depth; }
    float cellSize() const { return _cell; }
    glm::vec3 origin() const { return _origin; }
    float& At(int i, int j) { return _heights[std::size_t(j) * _width + i]; }
    float At(int i, int j) const { return _heights[std::size_t(j) * _width + i]; }
    const std::vector<float>& heights() const { return _heights; }

    // World height at (x, z).
    float Sample(float x, float z) const;
    glm::vec3 Normal(float x, float z) const;
    // `color` null: the default palette. slope is 0 (flat) to 1 (vertical).
    std::shared_ptr<Mesh> BuildMesh(const ColorFunction& color = {}) const;
    // The same surface cut into square blocks of `chunkCells` x `chunkCells` cells (smaller along
    // the far edges), so each block can be its own renderer and be culled on its own. Returned row
    // by row: chunk (cx, cz) is at index cz * ChunksX(chunkCells) + cx. Vertices are in the same
    // space as BuildMesh's and neighbouring chunks repeat their shared edge vertices exactly
    // (position, normal, colour), so there are no cracks. Every chunk has allowLod = false.
    std::vector<std::shared_ptr<Mesh>> BuildChunkMeshes(int chunkCells,
                                                        const ColorFunction& color = {}) const;
    int ChunksX(int chunkCells) const;
    int ChunksZ(int chunkCells) const;

  private:
    struct Palette {
        const ColorFunction* color;
        float lo, range;  // the grid's height range, for the default palette
    };
    Palette MakePalette(const ColorFunction& color) const;
    void AddVertex(Mesh& mesh, int i, int j, const Palette& palette) const;
    // Grid points i0..i1 x j0..j1 (inclusive) and the cells between them.
    std::shared_ptr<Mesh> BuildBlock(int i0, int j0, int i1, int j1, const Palette& palette) const;

    int _width, _depth;
    float _cell;
    glm::vec3 _origin;
    std::vector<float> _heights;
};

}  // namespace engine
