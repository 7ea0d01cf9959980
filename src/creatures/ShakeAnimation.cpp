/*
 * Rocks an object with a looping tween and restores its saved rotation on Pause.
 */
#include "creatures/ShakeAnimation.h"

#include <cmath>

#include "platform/object/GameObject.h"

void ShakeAnimation::Play() {
    // A second Play must not save a rotation caught in mid-swing as the rest pose.
    if (_playing) return;
    _playing = true;
    _rest = transform().localRotation();
    engine::Ref<engine::GameObject> go(gameObject());
    const glm::quat rest = _rest;
    const float a = glm::radians(angle);
    _tween = engine::DOValue(
                 0, 1, period,
                 [go, rest, a](float t) {
                     if (engine::GameObject* g = go.get()) {
                         // One full sine wave per loop, zero at both ends, so loops join smoothly.
                         // At t = 0.25 an angle of 9 gives 9 degrees about z and 4.5 about y.
                         const float s = std::sin(t * 6.2831853f);
                         g->transform().SetLocalRotation(rest * glm::angleAxis(a * s, glm::vec3(0, 0, 1)) *
                                                         glm::angleAxis(0.5f * a * s, glm::vec3(0, 1, 0)));
                     }
                 },
                 go)
                 .SetLoops(-1);
}

void ShakeAnimation::Pause() {
    if (!_playing) return;
    _playing = false;
    if (_tween.valid()) _tween.Kill();
    transform().SetLocalRotation(_rest);
}
