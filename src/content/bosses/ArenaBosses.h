#pragma once
// What the fights add to the world scene, as steps of its build:
// - each arena's boss at its "BossPoint", facing the arrival point, with the arena's exit portal
//   as its OutDoor; the scorpion, the ape and the dragon as BossAI bosses, the whale and the fox as
//   arena monsters (the whale with its skill scheduler, tornadoes, burst and water shield; the fox
//   with its lightning, fox-fire and ground fire). All of it wakes when the beast first comes in.
// - the portals' behaviour (BossDoor) on the five world gates and the five ways back, each with its
//   teleport light;
// - the sky events: the dragon's fly-over route over the regions and the warning banner.
void RegisterArenaBosses();

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine
namespace arenas {
// A strike's warning disc of `radius` under `parent` (its "SkillArea"), faded through its renderer.
engine::MeshRenderer* Warning(engine::GameObject& parent, float radius, glm::vec4 color);
// The skill objects of the whale's arena, under `arena` (the scheduler is returned hidden).
engine::GameObject* BuildWhaleSkills(engine::GameObject& arena, engine::GameObject& whale);
// The fox's three skill objects, hidden, under the fox.
void BuildFoxSkills(engine::GameObject& fox);
// The teleport light of a portal (hidden).
engine::GameObject* BuildTeleportLight(engine::GameObject& gate);
// The dragon's fly-over and the banner, in the big world.
void BuildSkyEvents();
}  // namespace arenas
