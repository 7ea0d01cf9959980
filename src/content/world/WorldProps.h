#pragma once
// The world's set pieces built in code: shared materials, a placed mesh, the floating region marker,
// the portal gates. Meshes are built once per kind and shared, so repeated props draw instanced.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace worldprops {

// Lit, vertex-coloured; unlit; see-through (alpha from the colour); shared by everything in the world.
const std::shared_ptr<engine::Material>& Lit();
const std::shared_ptr<engine::Material>& Glow();
std::shared_ptr<engine::Material> Translucent(glm::vec4 color, bool unlit = false);

// An object drawing `mesh` under `parent` at a local position, yaw (degrees) and uniform scale.
engine::GameObject* Place(const std::string& name, engine::GameObject* parent,
                          const std::shared_ptr<engine::Mesh>& mesh, glm::vec3 position, float yaw = 0,
                          float scale = 1, const std::shared_ptr<engine::Material>& material = nullptr);

// The golden marker floating over a birth point, turning and bobbing; starts hidden.
engine::GameObject* BuildHudTip(engine::GameObject* parent, glm::vec3 localPosition);

// A portal gate: two carved pillars under a roof, a swirling disc of the arena's colour between them,
// a glowing column above that shows from afar, and a trigger box in the opening. Faces local +z.
engine::GameObject* BuildPortalGate(const std::string& name, engine::GameObject* parent, glm::vec4 color);

// The swirl colour of each arena's portals (desert gold, forest green, volcano red, sea blue, fox pink).
glm::vec4 ArenaColor(int sceneId);

}  // namespace worldprops
