#pragma once
// A simple player of named value curves on an object, for interface flashes and small authored
// motions (Unity's legacy Animation): "hit_img_anim" fades an image's alpha up and down.
//
// Contract
// - A clip is a curve of keys (time in seconds, value), read linearly between keys and held
//   before the first and after the last; its length is the last key's time. Each frame it plays,
//   the clip's `apply` is called with the curve's value (the image's alpha, a scale...).
// - Play(name) starts that clip from 0 and applies its first value at once, replacing what played
//   (playing the same clip again restarts it, so each hit flashes anew). Play() plays the first clip.
// - A clip that does not loop applies its last value and stops when its time runs out; isPlaying()
//   is false from then on. Stop() stops where the value is.
// - Advanced in the engine's Animate phase by game time (or real time with unscaledTime) while the
//   component is active and enabled; a hidden player pauses and resumes where it was.
// - `apply` runs with whatever it captured: capture Refs, not raw pointers, when the target may go.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"

namespace engine {

class AnimationSystem;

struct SimpleAnimationKey {
    float time = 0;  // seconds
    float value = 0;
};

struct SimpleAnimationClip {
    std::string name;
    std::vector<SimpleAnimationKey> keys;  // in time order
    bool loop = false;
    std::function<void(float)> apply;

    float length() const { return keys.empty() ? 0.0f : keys.back().time; }
    float Evaluate(float time) const;
};

class SimpleAnimation final : public Component {
  public:
    SimpleAnimation() = default;

    // Adding a clip of a name already held replaces it.
    void AddClip(SimpleAnimationClip clip);
    const SimpleAnimationClip* FindClip(std::string_view name) const;

    bool Play();
    // False (and nothing changes) when there is no clip of that name.
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return _playing >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the clip playing (0 when none).
    float time() const { return _time; }

    bool unscaledTime = false;

    // One frame of `deltaTime` seconds (the AnimationSystem calls it).
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply(const SimpleAnimationClip& clip, float time) const;

    std::vector<SimpleAnimationClip> _clips;
    int _playing = -1;
    float _time = 0;
    AnimationSystem* _system = nullptr;
};

}  // namespace engine
