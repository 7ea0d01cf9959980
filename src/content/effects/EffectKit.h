#pragma once
// The vocabulary the effect prefabs are built with: translucent and glowing materials, a few
// see-through shapes (discs, rings, funnels, stars, rough rocks) and a child-with-mesh call.
// Sizes are metres in the effect's own space; colours are linear RGBA, alpha the opacity.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace fx {

// Unlit, blended over the scene (fire, water, fog, markers): alpha from the colour.
std::shared_ptr<engine::Material> Fade(glm::vec4 color);
// Unlit and additive: light that brightens what is behind it (flames, sparks, lightning).
std::shared_ptr<engine::Material> Glow(glm::vec4 color);
// Lit and solid (rocks, scorched ground).
std::shared_ptr<engine::Material> Solid(glm::vec4 color);

// A flat disc in the xz plane, seen from above, `color` at the centre fading to `edge` at the rim.
std::shared_ptr<engine::Mesh> Disc(float radius, glm::vec4 color, glm::vec4 edge, int segments = 32);
// A flat ring between `inner` and `outer`, seen from above and below.
std::shared_ptr<engine::Mesh> Ring(float inner, float outer, glm::vec4 color, int segments = 40);
// An open band around +y from radius `bottom` at y = 0 to `top` at `height`, seen from inside and
// outside; `twist` degrees turns the top against the bottom (a tornado's swirl).
std::shared_ptr<engine::Mesh> Funnel(float bottom, float top, float height, glm::vec4 colorBottom,
                                     glm::vec4 colorTop, float twist = 0, int segments = 24);
// A five-pointed star lying in the xz plane, a little thick.
std::shared_ptr<engine::Mesh> Star(float radius, glm::vec4 color);
// A rough boulder of about `radius` made of tilted blocks.
std::shared_ptr<engine::Mesh> Rock(float radius, glm::vec4 color, glm::vec4 dark, unsigned seed);
// A zig-zag bolt from y = `height` down to 0, `width` thick, seen from every side.
std::shared_ptr<engine::Mesh> Bolt(float height, float width, glm::vec4 color, unsigned seed);

// A child of `parent` drawing `mesh` with `material` at `position`.
engine::GameObject* Part(engine::GameObject& parent, const std::string& name,
                         std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                         glm::vec3 position = glm::vec3(0));

}  // namespace fx
