#pragma once
// The in-game HUD's layout on the 1920x1080 reference canvas: the beast's card at the top left
// (portrait, name, rank, level, health with its trailing bar, experience), the target box at the top
// centre, the eating and growth bars over the lower middle, and the card that announces a new beast.
// Everything is anchored to the screen's edges and centre, so it reads at 1280x720 and 800x600 alike.
namespace engine {
class GameObject;
}
class GamePanel;

GamePanel* BuildBeastHud(engine::GameObject* canvas);
