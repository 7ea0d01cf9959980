#pragma once
// Everything the player sees and touches of their beast in the world, on the world's canvas: the HUD,
// the on-screen controls, and the level-up, attribute and evolution panels (the session manager
// opens the evolution panel as its selectPanel). Call after the session's panels and menus are built:
// the controls join the menu bar's buttons, and the popup and loading panel stay on top.
class GameManager;

void BuildBeastInterface(GameManager& manager);
// The pictures and effect prefabs the beast's interface uses (at set-up, once per run).
void RegisterBeastContent();
