#pragma once
// The animation controller of one model: its clips (names, lengths, looping, events), its states,
// the transitions between them, and its bool and float parameters with their defaults.
//
// Contract
// - Shareable data: build it completely, then hand it to any number of Animators as
//   shared_ptr<const AnimatorController>. Changing it after an Animator took it is not supported.
// - Clips, states, parameters and transitions are kept in insertion order; the references the Add*
//   calls return stay valid while the controller lives. Names are matched exactly.
// - A plain state plays one clip (by default the clip named like the state). A blend tree plays the
//   clips of its children by a float parameter: the value is clamped to the thresholds' range and
//   the two neighbouring children are mixed linearly; the tree's length is the weighted mean of the
//   two lengths and all children share the tree's normalized time. Its events are those of the
//   heavier of the two children.
// - A state's playback rate is the animator's speed x the state's speed x (its speed parameter's
//   value, when it names one).
// - Events sit at a time of a clip, in seconds or as a fraction of its length; when the playhead
//   passes that time the animator sends the named operation (with its argument, when it has one)
//   to the components of its object. See Animator.h for exactly when.
// - Transitions: from a state (or from any state) to a state, taken when all their conditions hold
//   and, with an exit time, once the source state's normalized time reaches it (for a looping
//   state an exit time below 1 is met on every pass). A transition needs a condition or an exit
//   time. `duration` is the cross-fade in seconds (0 switches at once); `offset` is the normalized
//   time the destination starts at. From-any transitions are tried first, each list in insertion
//   order; the first that holds is taken. A from-any transition to the state already playing is
//   skipped unless canTransitionToSelf.
// - Validate() lists the names that do not resolve (a state's clip, a transition's states, a
//   condition's parameter or its type); at run time such a piece is simply never taken.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct AnimationEvent {
    float time = 0;  // seconds into the clip, or a fraction of its length when `normalized`
    bool normalized = false;
    std::string function;  // the operation sent to the animator's object
    std::optional<std::string> argument;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds, > 0
    bool loop = false;
    std::vector<AnimationEvent> events;  // kept in time order

    // Adds an event at `seconds` into the clip.
    AnimationClip& AddEvent(float seconds, std::string function, std::optional<std::string> argument = {});
    // Adds an event at `fraction` (0..1) of the clip's length.
    AnimationClip& AddEventNormalized(float fraction, std::string function,
                                      std::optional<std::string> argument = {});
    // The event's time as a fraction of the clip (clamped to 0..1).
    float NormalizedTimeOf(const AnimationEvent& e) const;
};

struct BlendChild {
    std::string clip;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::string clip;  // plain state: the clip it plays
    float speed = 1;
    std::string speedParameter;        // a float parameter multiplying the speed, or empty
    std::string blendParameter;        // blend tree: the float parameter it blends by
    std::vector<BlendChild> children;  // blend tree: the clips by threshold
    bool isBlendTree() const { return !children.empty(); }

    AnimatorState& Speed(float s) {
        speed = s;
        return *this;
    }
    AnimatorState& SpeedParameter(std::string parameter) {
        speedParameter = std::move(parameter);
        return *this;
    }
};

enum class AnimatorParameterType { Bool, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // a bool is 0 or 1
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;  // for Greater / Less
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
    float duration = 0;  // cross-fade seconds
    float offset = 0;    // normalized start time of the destination
    bool canTransitionToSelf = false;

    // Conditions: a bool parameter true / false, a float parameter above / below a value.
    AnimatorTransition& If(std::string name) { return Add(std::move(name), AnimatorConditionMode::If, 0); }
    AnimatorTransition& IfNot(std::string name) {
        return Add(std::move(name), AnimatorConditionMode::IfNot, 0);
    }
    AnimatorTransition& Greater(std::string name, float value) {
        return Add(std::move(name), AnimatorConditionMode::Greater, value);
    }
    AnimatorTransition& Less(std::string name, float value) {
        return Add(std::move(name), AnimatorConditionMode::Less, value);
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& Fade(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& Offset(float normalized) {
        offset = normalized;
        return *this;
    }

  private:
    AnimatorTransition& Add(std::string p, AnimatorConditionMode m, float v) {
        conditions.push_back({std::move(p), m, v});
        return *this;
    }
};

class AnimatorController {
  public:
    explicit AnimatorController(std::string name = {}) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }

    // Adding a name again replaces the earlier clip / state / parameter of that name.
    AnimationClip& AddClip(std::string name, float length, bool loop = false);
    // `clip` empty: the clip named like the state.
    AnimatorState& AddState(std::string name, std::string clip = {});
    AnimatorState& AddBlendTree(std::string name, std::string parameter, std::vector<BlendChild> children);
    void AddBool(std::string name, bool defaultValue = false);
    void AddFloat(std::string name, float defaultValue = 0);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);
    // The state an animator enters first; the first state added unless set.
    void SetDefaultState(std::string name) {
        _defaultState = std::move(name);
        Invalidate();
    }

    const std::deque<AnimationClip>& clips() const { return _clips; }
    const std::deque<AnimatorState>& states() const { return _states; }
    const std::deque<AnimatorParameter>& parameters() const { return _parameters; }
    const std::deque<AnimatorTransition>& transitions() const { return _transitions; }

    const AnimationClip* FindClip(std::string_view name) const;
    const AnimatorState* FindState(std::string_view name) const;
    int ClipIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    int defaultState() const;  // -1 when there are no states

    std::vector<std::string> Validate() const;

    // The controller with names resolved to indices, for the animators (built on first use).
    struct ResolvedCondition {
        int parameter;  // -1: never holds
        AnimatorConditionMode mode;
        float threshold;
    };
    struct ResolvedTransition {
        const AnimatorTransition* data;
        int to;  // -1: never taken
        std::vector<ResolvedCondition> conditions;
    };
    struct ResolvedChild {
        int clip;  // -1: missing clip
        float threshold;
    };
    struct ResolvedState {
        int clip = -1;
        int blendParameter = -1;
        int speedParameter = -1;
        std::vector<ResolvedChild> children;  // sorted by threshold
        std::vector<int> transitions;         // indices into Resolved::transitions
    };
    struct Resolved {
        std::vector<ResolvedState> states;
        std::vector<ResolvedTransition> transitions;
        std::vector<int> anyState;
        int defaultState = -1;
    };
    const Resolved& resolved() const;

  private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
    static int Lookup(const Index& index, std::string_view name);
    void Invalidate() { _resolved.reset(); }

    std::string _name;
    std::deque<AnimationClip> _clips;
    std::deque<AnimatorState> _states;
    std::deque<AnimatorParameter> _parameters;
    std::deque<AnimatorTransition> _transitions;
    Index _clipIndex, _stateIndex, _parameterIndex;
    std::string _defaultState;
    mutable std::unique_ptr<Resolved> _resolved;
};

}  // namespace engine
