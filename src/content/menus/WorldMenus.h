#pragma once
// The world scene's menus, laid out on its canvas after the session panels: settings, the boss
// challenge list and offer, the skill wheel, the online reward box and the maps. The popup and the
// loading panel stay on top of them.
namespace engine {
class GameObject;
}
class GameManager;
class WorldTerrain;

void BuildWorldMenus(GameManager& manager, engine::GameObject* canvas, const WorldTerrain& terrain);
