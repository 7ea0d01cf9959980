#pragma once
// The boss list (with its confirmation) and the boss offer, laid out on the world's canvas. The list
// starts hidden; the offer starts shown so its operations exist, and the session manager hides it.
namespace engine {
class GameObject;
}
class ChallengePanel;
class BossFightPanel;

ChallengePanel* BuildChallengePanel(engine::GameObject* canvas);
// `btnEffect` is the glow on the challenge button that a later offer leaves shining.
BossFightPanel* BuildBossFightPanel(engine::GameObject* canvas, engine::GameObject* btnEffect);
