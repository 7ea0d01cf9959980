#pragma once
// Ready-made low-poly shapes for procedural models, all with normals and one vertex colour,
// modelled around the origin (the part's pivot) in local units.
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Mesh.h"

namespace engine::MeshShapes {

// Box of `size` centred on `center`.
std::shared_ptr<Mesh> Box(glm::vec3 size, glm::vec4 color = glm::vec4(1), glm::vec3 center = glm::vec3(0));
// UV sphere; `scale` stretches it into an ellipsoid.
std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings, glm::vec4 color = glm::vec4(1),
                             glm::vec3 center = glm::vec3(0), glm::vec3 scale = glm::vec3(1));
// Capped tube along +y from y = 0 to `height`, radius `bottom` below and `top` above (0 makes a cone).
std::shared_ptr<Mesh> Cylinder(float bottom, float top, float height, int segments,
                               glm::vec4 color = glm::vec4(1));
// Flat square in the xz plane, facing up.
std::shared_ptr<Mesh> Plane(float size, glm::vec4 color = glm::vec4(1));

}  // namespace engine::MeshShapes
