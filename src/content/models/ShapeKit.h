#pragma once
// Low-poly solids appended into one part mesh: ellipsoids, tapered tubes between two points, boxes
// and thin double-sided plates (wings, fins, tail feathers). Every vertex gets a normal and a colour;
// `bottom` colours shade the lower half of a shape (bellies, undersides), blended by the normal's
// height. Positions are in the part's own space, metres.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Mesh.h"

namespace shapes {

// Ellipsoid of semi-axes `radii` around `center`, turned by `rotation`.
void Ellipsoid(engine::Mesh& m, glm::vec3 center, glm::vec3 radii, glm::vec4 top, glm::vec4 bottom,
               glm::quat rotation = glm::quat(1, 0, 0, 0), int segments = 10, int rings = 7);
inline void Ellipsoid(engine::Mesh& m, glm::vec3 center, glm::vec3 radii, glm::vec4 color) {
    Ellipsoid(m, center, radii, color, color);
}
// Tube from `a` (radius ra) to `b` (radius rb), capped; rb = 0 makes a cone.
void Tube(engine::Mesh& m, glm::vec3 a, glm::vec3 b, float ra, float rb, glm::vec4 colorA, glm::vec4 colorB,
          int segments = 7);
inline void Tube(engine::Mesh& m, glm::vec3 a, glm::vec3 b, float ra, float rb, glm::vec4 color) {
    Tube(m, a, b, ra, rb, color, color);
}
// Box of full edge lengths `size` around `center`, turned by `rotation`.
void Box(engine::Mesh& m, glm::vec3 center, glm::vec3 size, glm::vec4 color,
         glm::quat rotation = glm::quat(1, 0, 0, 0));
// A flat quadrilateral plate (a, b, c, d in order around it) with a little thickness, seen from
// both sides; colour `inner` along a-b, `outer` along c-d.
void Plate(engine::Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float thickness,
           glm::vec4 inner, glm::vec4 outer);

// Rotation turning +y onto `direction`.
glm::quat FromUp(glm::vec3 direction);
// Degrees to a rotation about an axis.
glm::quat Euler(float pitchDeg, float yawDeg, float rollDeg);

}  // namespace shapes
