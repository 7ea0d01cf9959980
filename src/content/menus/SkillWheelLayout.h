#pragma once
// The skill wheel panel (the session manager's skill panel): a ring of skill cards over a dark
// board, each card with its icon, name, description and buttons. Registers the card template
// "UI/SkillItem" and the skill icons.
namespace engine {
class GameObject;
}
class CircleListTest;

CircleListTest* BuildSkillWheel(engine::GameObject* canvas);
