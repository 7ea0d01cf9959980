#pragma once
// The animation player on a model's object (Unity's Animator): plays the states of a shared
// AnimatorController, keeps its own parameter values, fires the clips' events as named operations.
//
// Contract
// - Updated in the engine's Animate phase by the AnimationSystem (added to the engine on first use)
//   while the component is active and enabled, by the frame's game time x speed(). A disabled or
//   hidden animator keeps its state, time and parameters and goes on from there when shown again;
//   Rebind() returns it to the default state and parameter defaults.
// - The current state is the one last asked for (by Play, CrossFade or a transition); during a
//   cross-fade it is the destination, and the state being left is the previous one.
// - Play(name) / CrossFade(name, s): asking for the current state continues it where it is (no
//   restart, and a cross-fade into it goes on); any other state starts at normalized time 0.
//   With an explicit normalizedTime the state (even the current one) starts there.
//   Play switches at once and ends a cross-fade; CrossFade blends from the current state over
//   `fadeSeconds` of animator time (0 is Play). A name the controller lacks is ignored.
// - One update, in order: the current state (and the previous during a fade) advance; the events
//   their playheads passed fire in time order across both (ties: the previous state first, the end
//   of a pass before the start of the next, then the clip's order); then transitions are tried
//   from the current state (see AnimatorController).
//   A state entered by Play, CrossFade or a transition begins moving at the next update.
// - Events: an event at normalized time e fires once each time the playhead passes it, i.e. when
//   e (or e + k for a looping clip) lies in (time before, time after] of the update; a state's
//   first update includes its start time, so an event at 0 fires when the state begins. A frame
//   that skips several events or passes fire them all, in order. Nothing fires in an update that
//   moves no time (speed 0, time scale 0).
// - An event handler may Play, CrossFade, change parameters, hide, disable or destroy anything:
//   when a handler changes this animator's state, disables or hides it, or destroys its object,
//   the remaining events of that update are dropped (they belonged to the state being left), so no
//   event fires twice.
// - Parameters unknown to the controller, or of the other type, are ignored on Set and read as
//   false / 0.
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorPose.h"
#include "platform/object/Component.h"

namespace engine {

class AnimationSystem;

struct AnimatorStateInfo {
    std::string_view name;  // empty when the animator has no state
    float normalizedTime = 0;
    float length = 0;  // seconds
    bool loop = false;
    float speed = 1;    // the state's effective rate (animator speed x state speed x speed parameter)
    int loopCount = 0;  // whole passes completed
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator final : public Component {
  public:
    // Play / CrossFade without a time: continue the current state, start any other at 0.
    static constexpr float kContinue = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
    // Takes another controller: default state, parameter defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void Rebind();

    void Play(std::string_view state, float normalizedTime = kContinue);
    void CrossFade(std::string_view state, float fadeSeconds, float normalizedTime = kContinue);
    bool HasState(std::string_view state) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Playback speed (>= 0; 1 is normal).
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // The state being faded out of; empty name when not fading.
    AnimatorStateInfo GetPreviousAnimatorStateInfo() const;
    bool IsInTransition() const { return _previous.state >= 0; }
    // Share of the current state in the blend: fade progress 0..1, 1 when not fading.
    float currentWeight() const;

    // The controller's clips by exact name (the model's clip names and lengths).
    const AnimationClip* FindClip(std::string_view name) const;
    bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

    // Every clip of the controller, in its order (none without a controller).
    const std::deque<AnimationClip>& animationClips() const;

    // The pose of this frame for the model's pose hook (see AnimatorPose.h for lifetimes).
    AnimatorPose pose() const;
    // Called with pose() at the end of every update while the animator is active and enabled (after
    // its events and transitions), e.g. to hand the pose to the model's renderer. The pose's views
    // are valid during the call only.
    std::function<void(const AnimatorPose&)> onPose;

    // One update by `deltaTime` seconds of game time (the AnimationSystem calls it; tests may).
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Playhead {
        int state = -1;
        double time = 0;         // normalized
        bool fresh = true;       // not yet advanced: its start time is still to be passed
        double before = 0;       // normalized time at the start of the last update
        bool inclusive = false;  // the last update began at the start time (and so includes it)
    };
    struct Pending {
        double when;  // fraction of the update's step
        int source;   // 0 previous, 1 current
        double pass;  // which pass over the clip: the end of one comes before the start of the next
        int order;
        const AnimationClip* clip;
        const AnimationEvent* event;
    };
    const AnimatorController::Resolved* resolved() const;
    bool IsCurrent(std::string_view state) const;
    void Start(int state, float normalizedTime);
    void Enter(int state, float normalizedTime);  // makes `state` the current one
    void StartFade(int state, float seconds, float normalizedTime);
    // Effective rate, length (seconds) and the two weighted clips of a state now.
    float Rate(int state) const;
    float Length(int state) const;
    void Clips(int state, int& a, float& wa, int& b, float& wb) const;
    void Collect(Playhead& p, int source);
    bool TryTransitions(const Playhead& p);
    bool ConditionsHold(const AnimatorController::ResolvedTransition& t) const;
    bool ExitTimeReached(const Playhead& p, float exitTime) const;
    AnimatorStateInfo Info(const Playhead& p) const;
    void FillPoseState(const Playhead& p, PoseState& out) const;
    int Parameter(std::string_view name, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<PoseParameter> _parameters;  // names point into the controller
    Playhead _current, _previous;
    // The current state's name, kept here: callers ask every step whether they are in it.
    std::string _currentName;
    float _fade = 0, _fadeElapsed = 0;
    float _speed = 1;
    unsigned _serial = 0;  // bumped whenever a state is entered
    bool _advancing = false;
    std::vector<Pending> _pending;
    AnimationSystem* _system = nullptr;
};

}  // namespace engine
