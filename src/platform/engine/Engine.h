#pragma once
// The running engine: the world, its clock, delayed calls and sequences, tweens, scenes, and the
// systems (physics, navigation, animation, audio, rendering, UI, input, host, console) that plug
// into the frame.
//
// One frame, in order:
//   1. systems' EarlyUpdate (input events, host callbacks, console commands)
//   2. physics steps at 0.02 s of game time, as many as the frame's game time needs; each step runs
//      the FixedUpdate hooks, then every system's PhysicsStep (simulation, trigger notices, agents)
//   3. Update hooks
//   4. delayed calls, invokes and sequences that are due
//   5. systems' Animate (animation; its events call named operations)
//   6. tweens
//   7. LateUpdate hooks
//   8. systems' Render (3D, then UI)
//   9. destroys asked for during the frame; then a pending scene switch
//  10. systems' EndFrame
// Systems run each step in ascending order(). Tests make an Engine, build objects and Step().
#include <memory>
#include <vector>

#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace engine {

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    virtual void EarlyUpdate() {}
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    virtual void Animate(float /*deltaTime*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& world() { return *_world; }
    Scheduler& scheduler() { return _scheduler; }
    TweenManager& tweens() { return _tweens; }
    SceneManager& scenes() { return _scenes; }
    Clock& clock() { return _clock; }

    // Systems are owned by the engine and outlive every object of the world.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        InsertSystem(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame of `realDeltaTime` seconds (game time is that times the time scale).
    void Frame(float realDeltaTime);
    // `frames` frames of fixed length (the headless loop and tests).
    void Step(int frames = 1, float frameTime = 1.0f / 60.0f);
    // Runs frames until `seconds` of game time have passed (at least one frame).
    void RunFor(float seconds, float frameTime = 1.0f / 60.0f);

    void Quit(int exitCode = 0) {
        _quit = true;
        _exitCode = exitCode;
    }
    bool quitRequested() const { return _quit; }
    int exitCode() const { return _exitCode; }

  private:
    void InsertSystem(std::unique_ptr<EngineSystem> s);
    void RefreshOrder();
    Clock _clock;
    Scheduler _scheduler;
    TweenManager _tweens;
    SceneManager _scenes;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::vector<EngineSystem*> _ordered;  // the order phases walk, fixed for the length of a frame
    bool _inFrame = false;
    std::unique_ptr<World> _world;
    bool _quit = false;
    int _exitCode = 0;
    Engine* _previous = nullptr;
};

}  // namespace engine
