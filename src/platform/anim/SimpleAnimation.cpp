/*
 * Plays one keyed curve at a time and hands its value to the clip's callback. While enabled, the
 * player is registered with the AnimationSystem, whose Advance calls move `_time`. `_playing`
 * indexes the current clip, or is -1 when none plays.
 */
#include "platform/anim/SimpleAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"

namespace engine {

float SimpleAnimationClip::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time strictly between the end keys, so `hi` has a key before it.
    // Keys (0, 0) and (0.5, 1) at time 0.125 give f = 0.25.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const SimpleAnimationKey& k) { return t < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0 ? (time - lo->time) / span : 1.0f;
    return lo->value + (hi->value - lo->value) * f;
}

void SimpleAnimation::AddClip(SimpleAnimationClip clip) {
    for (auto& c : _clips)
        if (c.name == clip.name) {
            // Replacing in place keeps the indices, so a clip replaced while playing goes on from
            // the same `_time`.
            c = std::move(clip);
            return;
        }
    _clips.push_back(std::move(clip));
}

const SimpleAnimationClip* SimpleAnimation::FindClip(std::string_view name) const {
    for (auto& c : _clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool SimpleAnimation::Play() { return !_clips.empty() && Play(_clips.front().name); }

bool SimpleAnimation::Play(std::string_view name) {
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].name != name) continue;
        _playing = static_cast<int>(i);
        _time = 0;
        Apply(_clips[i], 0);
        return true;
    }
    return false;
}

void SimpleAnimation::Stop() {
    _playing = -1;
    _time = 0;
}

bool SimpleAnimation::IsPlaying(std::string_view name) const {
    return _playing >= 0 && _clips[_playing].name == name;
}

void SimpleAnimation::Apply(const SimpleAnimationClip& clip, float time) const {
    if (clip.apply) clip.apply(clip.Evaluate(time));
}

void SimpleAnimation::Advance(float deltaTime) {
    if (_playing < 0 || deltaTime <= 0) return;
    const int playing = _playing;
    const SimpleAnimationClip& clip = _clips[playing];
    const float length = clip.length();
    _time += deltaTime;
    if (!clip.loop && _time >= length) {
        // Cleared before the last value is applied, so a callback that calls Play here keeps its
        // new clip running.
        _playing = -1;
        _time = 0;
        Apply(clip, length);
        return;
    }
    // Overshoot carries into the next pass: length 0.5 and time 0.6 go on from 0.1. Length 0 is
    // kept from fmod, which would return NaN.
    if (clip.loop) _time = length > 0 ? std::fmod(_time, length) : 0.0f;
    Apply(clip, _time);
}

void SimpleAnimation::OnEnable() {
    _system = &AnimationSystem::Of(Engine::Current());
    _system->Register(*this);
}

void SimpleAnimation::OnDisable() {
    if (_system) _system->Unregister(*this);
}

}  // namespace engine
