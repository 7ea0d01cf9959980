#pragma once
// The on-screen controls of the world scene: the stick at the bottom left, the look area behind
// everything, the round action buttons at the bottom right (bite, skill, run, eat, evolve) with their
// key or pad prompts, and the small menu buttons at the top right (skills, challenge, rebirth,
// settings, experience boost, divine egg).
namespace engine {
class GameObject;
}
class UICanvasControllerInput;

UICanvasControllerInput* BuildTouchControls(engine::GameObject* canvas);
