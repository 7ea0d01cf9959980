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

    int width() const { return width_; }
    int depth() const { return depth_; }
    float cellSize() const { return cell_; }
    glm::vec3 origin() const { return origin_; }
    float& At(int i, int j) { return heights_[std::size_t(j) * width_ + i]; }
    float At(int i, int j) const { return heights_[std::size_t(j) * width_ + i]; }
    const std::vector<float>& heights() const { return heights_; }

    // World height at (x, z).
    float Sample(float x, float z) const;
    glm::vec3 Normal(float x, float z) const;
    // `color` null: the default palette. slope is 0 (flat) to 1 (vertical).
    std::shared_ptr<Mesh> BuildMesh(const ColorFunction& color = {}) const;

  private:
    int width_, depth_;
    float cell_;
    glm::vec3 origin_;
    std::vector<float> heights_;
};

}  // namespace engine
