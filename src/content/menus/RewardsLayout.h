#pragma once
// The online reward box on the world's screen and its reward panel, which also carries the native
// ad card.
namespace engine {
class GameObject;
}
class TimerReward;

TimerReward* BuildOnlineReward(engine::GameObject* canvas);
