/*
 * Keeps a countdown for each effect and turns the time left into a camera offset, a blur strength
 * and a zoom amount. Starting an effect stores its duration and parameters, Update counts down,
 * and Apply writes the present values into a view without changing the effects.
 */
#include "platform/render/ScreenEffects.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// 0 at the start and end of a run, 1 in the middle.
float Envelope(float left, float duration) {
    if (left <= 0 || duration <= 0) return 0;
    // With duration 2 and 1.5 left the argument is a quarter of pi, giving about 0.71; the clamp
    // keeps the sine from going negative.
    return std::sin(3.14159265f * std::clamp(1 - left / duration, 0.0f, 1.0f));
}
}  // namespace

void ScreenEffects::Shake(float duration, float speed, float size) {
    _shakeLeft = _shakeDuration = std::max(0.0f, duration);
    _shakeSpeed = speed;
    _shakeSize = size;
    _shakeTime = 0;
}

void ScreenEffects::RadialBlur(glm::vec2 centre, float duration, float size) {
    _blurCentre = centre;
    _blurLeft = _blurDuration = std::max(0.0f, duration);
    _blurSize = size;
}

void ScreenEffects::Zoom(glm::vec2 centre, float duration, float distance) {
    _zoomCentre = centre;
    _zoomLeft = _zoomDuration = std::max(0.0f, duration);
    _zoomDistance = distance;
}

void ScreenEffects::Update(float dt) {
    _shakeLeft = std::max(0.0f, _shakeLeft - dt);
    _shakeTime += dt;
    _blurLeft = std::max(0.0f, _blurLeft - dt);
    _zoomLeft = std::max(0.0f, _zoomLeft - dt);
}

// Zero time left is enough: ShakeOffset and Envelope then return zero whatever sizes remain
// stored.
void ScreenEffects::Clear() { _shakeLeft = _blurLeft = _zoomLeft = 0; }

glm::vec3 ScreenEffects::ShakeOffset(const glm::quat& cameraRotation) const {
    if (_shakeLeft <= 0 || _shakeDuration <= 0) return glm::vec3(0);
    // Sums of sines at unrelated rates read as random jitter but are smooth and deterministic.
    const float t = _shakeTime * _shakeSpeed;
    // The weights 0.6 and 0.4 sum to 1, so each axis stays within -1 to 1 before scaling by size.
    const float x = std::sin(t * 6.1f) * 0.6f + std::sin(t * 11.3f + 1.7f) * 0.4f;
    const float y = std::sin(t * 7.7f + 0.5f) * 0.6f + std::sin(t * 13.1f + 2.9f) * 0.4f;
    const float fade = _shakeLeft / _shakeDuration;
    return cameraRotation * glm::vec3(x, y, 0) * _shakeSize * fade;
}

ScreenEffectState ScreenEffects::State() const {
    ScreenEffectState s;
    s.blurCenter = _blurCentre;
    s.blurStrength = _blurSize * Envelope(_blurLeft, _blurDuration);
    s.zoomCenter = _zoomCentre;
    s.zoomAmount = _zoomDistance * Envelope(_zoomLeft, _zoomDuration);
    return s;
}

void ScreenEffects::Apply(SceneView& view) const {
    view.camera.position += ShakeOffset(view.camera.rotation);
    view.effects = State();
}

}  // namespace engine
