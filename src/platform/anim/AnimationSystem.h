#pragma once
// Animation in the engine's frame: in the Animate phase (after the Updates and the due delayed
// calls, before tweens and LateUpdate) every active and enabled Animator and SimpleAnimation advances
// by the frame's game time, and the animators' events call their named operations.
//
// Contract
// - One per engine; AnimationSystem::Of(engine) finds it or adds it, so players work without set-up.
//   Components register themselves while active and enabled.
// - Players advance in the order they were enabled. One enabled during the phase (by an event
//   handler) first advances in the next frame; one disabled or hidden during it is skipped at once.
#include <vector>

#include "platform/engine/Engine.h"

namespace engine {

class Animator;
class SimpleAnimation;

class AnimationSystem final : public EngineSystem {
  public:
    static constexpr int kOrder = 0;

    // The system of `engine`, added when missing.
    static AnimationSystem& Of(Engine& engine);

    int order() const override { return kOrder; }
    void Animate(float deltaTime) override;

    int animatorCount() const;

  private:
    friend class Animator;
    friend class SimpleAnimation;
    template <class T>
    static void Add(std::vector<T*>& list, T* item);
    template <class T>
    void Remove(std::vector<T*>& list, T* item);
    template <class T>
    static void Compact(std::vector<T*>& list);

    void Register(Animator& a);
    void Unregister(Animator& a);
    void Register(SimpleAnimation& s);
    void Unregister(SimpleAnimation& s);

    std::vector<Animator*> _animators;  // null entries: removed during a walk
    std::vector<SimpleAnimation*> _simple;
    bool _walking = false;
};

}  // namespace engine
