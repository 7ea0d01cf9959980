#pragma once
// BotWalker: how the autoplay bot walks the beast: along the navigation mesh's path to a goal, by
// pushing the on-screen stick in the goal's direction relative to the follow camera, as a thumb
// would. It never moves the beast itself.
//
// Contract
// - Toward(goal) asks for the path again when the goal moved by more than 2 m or every 1.5 game
//   seconds, and steers at the next corner; within `arrive` of the goal it lets go of the stick and
//   says it arrived. A goal off the mesh or out of reach is walked to straight.
// - A beast that comes no nearer its goal for 2.5 s while pushing (nearer than where it stood
//   nearest since it was last thrown or stepped back) sidesteps and jumps, for 0.8 s, then 1.6, 3.2
//   and up to 5 s while that does not help; coming 5 m nearer than ever before starts again at 0.8 s.
// - Release() lets go of the stick. Main thread; reads the beast and the camera each call.
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "platform/object/GameObject.h"

class BotWalker {
  public:
    explicit BotWalker(unsigned seed) : _random(seed) {}

    // Walks toward `goal`; true once within `arrive` metres (on the ground plane).
    bool Toward(glm::vec3 goal, float arrive = 1.5f, bool straight = false);
    // Pushes the stick in world direction `direction` (ground plane; zero length lets go).
    void Push(glm::vec3 direction);
    void Release();
    // Sidesteps have not helped three times in a row: the goal may lie out of reach on foot.
    bool stuck() const { return _sidesteps >= 3; }
    // Forgets the goal and the way to it (after a jump to somewhere else).
    void Reset() {
        _sidesteps = 0;
        _stuckGoal = glm::vec3(1e9f);
        _pathTime = -100;
    }

    static glm::vec3 Beast();

  private:
    std::vector<glm::vec3> _path;
    std::size_t _corner = 0;
    glm::vec3 _goal{1e9f};
    float _pathTime = -100;
    glm::vec3 _stuckGoal{1e9f};
    float _best = 1e9f;    // the nearest it came to the goal
    float _recent = 1e9f;  // the distance progress is measured from
    float _bestAtSidestep = 1e9f;
    int _sidesteps = 0;
    float _lastProgress = 0;
    float _sidestepUntil = -1;
    glm::vec3 _sidestep{0};
    std::mt19937 _random;
    engine::Ref<engine::GameObject> _camera;
};
