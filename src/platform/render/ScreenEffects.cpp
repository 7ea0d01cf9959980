#include "platform/render/ScreenEffects.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// 0 at the start and end of a run, 1 in the middle.
float Envelope(float left, float duration) {
    if (left <= 0 || duration <= 0) return 0;
    return std::sin(3.14159265f * std::clamp(1 - left / duration, 0.0f, 1.0f));
}
}  // namespace

void ScreenEffects::Shake(float duration, float speed, float size) {
    shakeLeft_ = shakeDuration_ = std::max(0.0f, duration);
    shakeSpeed_ = speed;
    shakeSize_ = size;
    shakeTime_ = 0;
}

void ScreenEffects::RadialBlur(glm::vec2 centre, float duration, float size) {
    blurCentre_ = centre;
    blurLeft_ = blurDuration_ = std::max(0.0f, duration);
    blurSize_ = size;
}

void ScreenEffects::Zoom(glm::vec2 centre, float duration, float distance) {
    zoomCentre_ = centre;
    zoomLeft_ = zoomDuration_ = std::max(0.0f, duration);
    zoomDistance_ = distance;
}

void ScreenEffects::Update(float dt) {
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    shakeTime_ += dt;
    blurLeft_ = std::max(0.0f, blurLeft_ - dt);
    zoomLeft_ = std::max(0.0f, zoomLeft_ - dt);
}

void ScreenEffects::Clear() { shakeLeft_ = blurLeft_ = zoomLeft_ = 0; }

glm::vec3 ScreenEffects::ShakeOffset(const glm::quat& cameraRotation) const {
    if (shakeLeft_ <= 0 || shakeDuration_ <= 0) return glm::vec3(0);
    // Sums of sines at unrelated rates read as random jitter but are smooth and deterministic.
    const float t = shakeTime_ * shakeSpeed_;
    const float x = std::sin(t * 6.1f) * 0.6f + std::sin(t * 11.3f + 1.7f) * 0.4f;
    const float y = std::sin(t * 7.7f + 0.5f) * 0.6f + std::sin(t * 13.1f + 2.9f) * 0.4f;
    const float fade = shakeLeft_ / shakeDuration_;
    return cameraRotation * glm::vec3(x, y, 0) * shakeSize_ * fade;
}

ScreenEffectState ScreenEffects::State() const {
    ScreenEffectState s;
    s.blurCenter = blurCentre_;
    s.blurStrength = blurSize_ * Envelope(blurLeft_, blurDuration_);
    s.zoomCenter = zoomCentre_;
    s.zoomAmount = zoomDistance_ * Envelope(zoomLeft_, zoomDuration_);
    return s;
}

void ScreenEffects::Apply(SceneView& view) const {
    view.camera.position += ShakeOffset(view.camera.rotation);
    view.effects = State();
}

}  // namespace engine
