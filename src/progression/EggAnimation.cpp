/*
 * Rocks and hops an egg around the pose stored in Awake, growing stronger over `duration` and then
 * continuing at full strength until Stop or disabling.
 */
#include "progression/EggAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

void EggAnimation::Awake() {
    _restPosition = transform().localPosition();
    _restRotation = transform().localRotation();
}

void EggAnimation::Play() {
    Stop();
    _playing = true;
    _time = 0;
}

void EggAnimation::Stop() {
    // The pose is restored only after playing, so a Stop while idle does not move the egg.
    if (_playing) {
        transform().SetLocalPosition(_restPosition);
        transform().SetLocalRotation(_restRotation);
    }
    _playing = false;
}

void EggAnimation::OnDisable() { Stop(); }

void EggAnimation::Update() {
    if (!_playing) return;
    _time += engine::Time::deltaTime();
    const float k = duration > 0 ? std::clamp(_time / duration, 0.0f, 1.0f) : 1.0f;
    // Squared for a slow start: halfway through, only a quarter of the angle range has been added.
    const float angle = minAngle + (maxAngle - minAngle) * k * k;
    const float rate = 7.0f + 9.0f * k;  // radians a second
    const float rock = angle * std::sin(_time * rate);
    const float tilt = 0.35f * angle * std::sin(_time * rate * 0.5f + 1.3f);
    // A hop every 1.2 s, higher towards the end; rocking pivots on the egg's bottom.
    const float phase = std::fmod(_time, 1.2f);
    // Airborne for the first 0.25 s of each cycle, peaking at 0.04 initially and 0.16 at full
    // strength.
    const float hop = phase < 0.25f ? std::sin(phase / 0.25f * 3.14159265f) * (0.04f + 0.12f * k) : 0.0f;
    transform().SetLocalRotation(_restRotation * engine::EulerToQuat({tilt, 0, rock}));
    transform().SetLocalPosition(_restPosition + glm::vec3(0, hop, 0));
}
