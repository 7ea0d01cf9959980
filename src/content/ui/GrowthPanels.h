#pragma once
// The panels of the beast's growth: the level-up card (before and after, with a confirm button that
// opens the attribute cards), the attribute cards (one free, two for coins), and the evolution panel
// (three beasts of the next rank). Each is a full-screen dimmed panel, hidden until it is needed, and
// closes with Esc or the pad's B where it may close.
namespace engine {
class GameObject;
}
class LevelUpPanel;
class PropSelectPanel;
class RoleSelectPanel;

struct GrowthPanels {
    LevelUpPanel* levelUp = nullptr;
    PropSelectPanel* props = nullptr;
    RoleSelectPanel* evolution = nullptr;
};

GrowthPanels BuildGrowthPanels(engine::GameObject* canvas);
