#pragma once
// A 2D affine map (origin plus two axis vectors), used to take a widget's local layout onto the screen
// with its scale and rotation.
#include <glm/glm.hpp>

namespace engine {

struct Affine2D {
    glm::vec2 origin{0, 0};
    glm::vec2 xAxis{1, 0};
    glm::vec2 yAxis{0, 1};

    glm::vec2 Apply(glm::vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
};

}  // namespace engine
