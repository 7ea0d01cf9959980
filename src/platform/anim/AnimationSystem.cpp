/*
 * Holds the lists of enabled animation players and advances them once per frame, animators before
 * simple animations. A player's events may add or remove others during the walk, so _walking makes
 * Remove blank a slot, and Compact drops the blanks once both walks are over.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/time/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(Engine& engine) {
    if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
    return engine.AddSystem<AnimationSystem>();
}

// An item already listed is ignored, since a second entry would advance it twice per frame.
template <class T>
void AnimationSystem::Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void AnimationSystem::Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // Mid-walk the slot is only emptied, so the indices of the walk stay right.
    if (_walking)
        *it = nullptr;
    else
        list.erase(it);
}

template <class T>
void AnimationSystem::Compact(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void AnimationSystem::Register(Animator& a) { Add(_animators, &a); }
void AnimationSystem::Unregister(Animator& a) { Remove(_animators, &a); }
void AnimationSystem::Register(SimpleAnimation& s) { Add(_simple, &s); }
void AnimationSystem::Unregister(SimpleAnimation& s) { Remove(_simple, &s); }

int AnimationSystem::animatorCount() const {
    // Blanked slots are left out, so the count is right during a walk too.
    return static_cast<int>(std::count_if(_animators.begin(), _animators.end(), [](auto* a) { return a; }));
}

// The walks go by index because a registration during them may reallocate the vector, which would
// invalidate iterators.
void AnimationSystem::Animate(float deltaTime) {
    _walking = true;
    // Only those registered before the walk: a player enabled by an event starts next frame.
    for (std::size_t i = 0, n = _animators.size(); i < n; ++i)
        if (Animator* a = _animators[i]) a->Advance(deltaTime);
    const float unscaled = Time::unscaledDeltaTime();
    for (std::size_t i = 0, n = _simple.size(); i < n; ++i)
        if (SimpleAnimation* s = _simple[i]) s->Advance(s->unscaledTime ? unscaled : deltaTime);
    _walking = false;
    Compact(_animators);
    Compact(_simple);
}

}  // namespace engine
