#pragma once
// The world scene's session panels, laid out on the world's canvas and wired into the session manager:
// tip bar, boss tip panel, loading panel, reward panel of a first life, lose panel, win panel, user
// guide and the shared confirmation popup.
namespace engine {
class GameObject;
}
class GameManager;

// Builds the canvas "Canvas" (if missing) and the panels under it; returns the canvas.
engine::GameObject* BuildWorldPanels(GameManager& manager);
