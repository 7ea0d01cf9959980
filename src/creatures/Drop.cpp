/*
 * Moves the object along successive parabolas, each measured from the saved home position so that
 * frame steps do not accumulate drift.
 */
#include "creatures/Drop.h"

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

void Drop::CalculateAAndB() {
    // With height 50 and duration 3, _a is about -22.2 and _b about 66.7, so t = 1.5 gives -50 +
    // 100 = 50. A zero duration skips the division.
    _a = jumpDuration > 0 ? -4 * height / (jumpDuration * jumpDuration) : 0;
    _b = -jumpDuration * _a;
}

void Drop::Start() {
    if (engine::GameObject* g = go.get()) _homePos = g->transform().position();
    CalculateAAndB();
}

void Drop::Update() {
    engine::GameObject* g = go.get();
    if (!g) return;
    if (_curTime < jumpDuration) {
        _curTime += engine::Time::deltaTime();
        _tempPos = _homePos + glm::vec3(0, _a * _curTime * _curTime + _b * _curTime, 0);
        g->transform().SetPosition(_tempPos);
    } else if (count > 0) {
        jumpDuration *= 0.5f;
        height *= 0.5f;
        _curTime = 0;
        --count;
        CalculateAAndB();
    }
}
