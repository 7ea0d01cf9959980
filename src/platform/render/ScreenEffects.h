#pragma once
// Timed screen effects: camera shake, radial blur and zoom. Each call starts a new run (a running
// effect of the same kind is replaced). Times are real seconds (effects keep running through a hit
// pause); Update() advances them.
//
// - Shake(duration, speed, size): the camera jitters up to `size` world units, `speed` times a second
//   roughly, fading out over `duration`.
// - RadialBlur(centre, duration, size): blur streaks towards `centre` (0..1 of the screen, from the
//   top-left), strength rising to `size` at mid-run and back to 0.
// - Zoom(centre, duration, distance): the picture scales towards `centre`, up to 1 + `distance` at
//   mid-run and back.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/SceneView.h"

namespace engine {

class ScreenEffects {
  public:
    void Shake(float duration, float speed, float size);
    void RadialBlur(glm::vec2 centre, float duration, float size);
    void Zoom(glm::vec2 centre, float duration, float distance);
    void Update(float realDeltaTime);
    void Clear();

    bool shaking() const { return _shakeLeft > 0; }
    // Camera offset in world units for a camera with rotation `cameraRotation`.
    glm::vec3 ShakeOffset(const glm::quat& cameraRotation) const;
    // Blur and zoom as the renderer takes them.
    ScreenEffectState State() const;
    // Adds the shake to the camera and sets the blur and zoom of `view`.
    void Apply(SceneView& view) const;

  private:
    float _shakeLeft = 0, _shakeDuration = 0, _shakeSpeed = 0, _shakeSize = 0, _shakeTime = 0;
    glm::vec2 _blurCentre{0.5f}, _zoomCentre{0.5f};
    float _blurLeft = 0, _blurDuration = 0, _blurSize = 0;
    float _zoomLeft = 0, _zoomDuration = 0, _zoomDistance = 0;
};

}  // namespace engine
