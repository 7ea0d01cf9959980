#pragma once
// A shake played on an object while it is struck (the falling egg's `tweenAnimation`): it rocks
// about its own up and forward axes until paused, then settles back to where it stood.
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Component.h"
#include "platform/tween/Tween.h"

class ShakeAnimation : public engine::Component {
  public:
    float angle = 9;       // degrees either way
    float period = 0.12f;  // seconds of one swing

    void Play();
    void Pause();
    bool isPlaying() const { return _playing; }

    void OnDisable() override { Pause(); }

  private:
    engine::Tween _tween;
    glm::quat _rest{1, 0, 0, 0};
    bool _playing = false;
};
