#pragma once
// The egg's own hatching animation on one egg display: the egg rocks, harder and faster as the
// hatching goes on, and gives a little hop every so often. Play() starts it from the rest pose,
// Stop() puts the egg back at rest. `duration` is the time over which the rocking builds up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Component.h"

class EggAnimation : public engine::Component {
  public:
    float duration = 5.0f;   // seconds until the rocking is at its strongest
    float minAngle = 4.0f;   // degrees of rocking at the start
    float maxAngle = 18.0f;  // and at the end

    void Play();
    void Stop();
    bool isPlaying() const { return _playing; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    bool _playing = false;
    float _time = 0;
    glm::vec3 _restPosition{0};
    glm::quat _restRotation{1, 0, 0, 0};
};
