#pragma once
// Everything the player sees and touches of their beast in the world, on the world's canvas: the HUD,
// the on-screen controls, and the level-up, attribute and evolution panels (the session manager
// opens the evolution panel as its selectPanel). Call before the session's own panels are built, so
// its tips and popups draw over these.
class GameManager;

void BuildBeastInterface(GameManager& manager);
// The pictures and effect prefabs the beast's interface uses (at set-up, once per run).
void RegisterBeastContent();
