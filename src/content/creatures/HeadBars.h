#pragma once
// The bars that float over creatures' heads, drawn on one screen canvas "HeadBars" under the HUD:
// a dark frame, the trailing damage fill, the health fill and a label above it. Each bar follows its
// holder (see HpBar); the canvas is made with the first bar of a scene and goes with the scene.
#include <glm/glm.hpp>

class HpBar;
class HeadHPPanel;
class EggHpPanel;

namespace headbars {

// Health colours: monsters red, bosses deep red, eggs and claws gold.
inline constexpr glm::vec4 kMonster{0.86f, 0.16f, 0.12f, 1};
inline constexpr glm::vec4 kBoss{0.72f, 0.05f, 0.22f, 1};
inline constexpr glm::vec4 kEgg{0.95f, 0.72f, 0.18f, 1};

// Builds the bar's widgets and wires them to `panel` (its `bar`, `hp`, `hurt` and label).
void Build(HeadHPPanel& panel, glm::vec4 health = kMonster, float width = 150);
void Build(EggHpPanel& panel, glm::vec4 health = kEgg, float width = 130);

}  // namespace headbars
