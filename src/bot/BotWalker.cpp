#include "bot/BotWalker.h"

#include <algorithm>
#include <cmath>

#include "core/Action.h"
#include "platform/input/Input.h"
#include "platform/nav/NavSystem.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "player/InputState.h"
#include "player/PlayerCtrl.h"

namespace {
float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

glm::vec3 BotWalker::Beast() {
    return PlayerCtrl::Instance ? PlayerCtrl::Instance->transform().position() : glm::vec3(0);
}

void BotWalker::Push(glm::vec3 direction) {
    direction.y = 0;
    if (glm::length(direction) < 1e-4f) return Release();
    direction = glm::normalize(direction);
    // The stick is read relative to the camera's heading (x right, y forward).
    // The camera is looked up once per scene (a search by tag walks every object).
    if (!_camera) _camera = engine::GameObject::FindWithTag("MainCamera");
    engine::GameObject* camera = _camera.get();
    const float cameraYaw = camera ? glm::radians(camera->transform().eulerAngles().y) : 0.0f;
    const float heading = std::atan2(direction.x, direction.z) - cameraYaw;
    InputState::SetTouchMove({std::sin(heading), std::cos(heading)});
}

void BotWalker::Release() {
    InputState::SetTouchMove({0, 0});
    engine::Input::SetVirtualAction(Action::Jump, false);
}

bool BotWalker::Toward(glm::vec3 goal, float arrive, bool straight) {
    const float now = engine::Time::time();
    const glm::vec3 beast = Beast();
    if (Flat(beast, goal) <= arrive) {
        Release();
        return true;
    }
    // Progress is the way to the goal shortening from where the beast last was nearest, a baseline
    // that follows it when it is thrown or steps back (a sidestep, a blow): measured from the
    // nearest it ever came, every approach after a knock-back would count as none. Stuck against
    // something: a sidestep with a jump, longer each time it does not help (a wall the path runs into
    // needs a real detour); only coming well nearer than ever before ends the run of sidesteps.
    const float left = Flat(beast, goal);
    if (Flat(goal, _stuckGoal) > 2.0f) {
        _stuckGoal = goal;
        _best = _recent = left;
        _lastProgress = now;
        _sidesteps = 0;
    }
    _best = std::min(_best, left);
    if (_sidesteps > 0 && _best < _bestAtSidestep - 5.0f) _sidesteps = 0;
    if (left > _recent + 2.0f) _recent = left;
    if (left < _recent - 1.0f) {
        _recent = left;
        _lastProgress = now;
    } else if (now - _lastProgress > 2.5f && now > _sidestepUntil) {
        std::uniform_real_distribution<float> angle(0, 6.2831853f);
        const float a = angle(_random);
        _sidestep = {std::sin(a), 0, std::cos(a)};
        _sidestepUntil = now + std::min(0.8f * float(1 << std::min(_sidesteps, 3)), 5.0f);
        ++_sidesteps;
        _bestAtSidestep = _best;
        _lastProgress = now;
        _pathTime = -100;
    }
    if (now < _sidestepUntil) {
        engine::Input::SetVirtualAction(Action::Jump, true);
        Push(_sidestep);
        return false;
    }
    engine::Input::SetVirtualAction(Action::Jump, false);
    if (straight) {
        Push(goal - beast);
        return false;
    }
    if (Flat(goal, _goal) > 2.0f || now - _pathTime > 1.5f) {
        _path = engine::NavSystem::FindPath(beast, goal, 6.0f);
        _corner = 0;
        _goal = goal;
        _pathTime = now;
    }
    while (_corner < _path.size() && Flat(beast, _path[_corner]) < 0.8f) ++_corner;
    const glm::vec3 next = _corner < _path.size() ? _path[_corner] : goal;
    Push(next - beast);
    return false;
}
