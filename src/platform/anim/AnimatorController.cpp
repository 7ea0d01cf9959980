/*
 * Builds the data of an animation controller by name, checks those names, and turns them into
 * indices for playback. Clips, states and parameters each live in a deque, with a map from name to
 * position beside it; the two must stay in step, so entries are replaced in place or appended, not
 * removed. Transitions hold plain names, so they may be added before the states they mention. Each
 * Add call on the controller drops the cached resolved form, and the next call to resolved()
 * rebuilds it from the deques.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

AnimationClip& AnimationClip::AddEvent(float seconds, std::string function,
                                       std::optional<std::string> argument) {
    // Stored in seconds, so the event's fraction follows the clip's length at the time of asking.
    AnimationEvent e{seconds, false, std::move(function), std::move(argument)};
    const float at = NormalizedTimeOf(e);
    // Stable by time: events at the same time keep the order they were added in.
    auto it = std::upper_bound(events.begin(), events.end(), at,
                               [this](float t, const AnimationEvent& o) { return t < NormalizedTimeOf(o); });
    // The upper bound lies after events of equal time. With events at 0.2, 0.5 and 0.5, a new one
    // at 0.5 goes in fourth.
    events.insert(it, std::move(e));
    return *this;
}

AnimationClip& AnimationClip::AddEventNormalized(float fraction, std::string function,
                                                 std::optional<std::string> argument) {
    // The fraction is turned into seconds with the present length: 0.5 of a 2 second clip is kept
    // as 1 second. Set the length first, since a later change doesn't move the event.
    return AddEvent(fraction * length, std::move(function), std::move(argument));
}

float AnimationClip::NormalizedTimeOf(const AnimationEvent& e) const {
    // A clip without a positive length puts events given in seconds at its start instead of
    // dividing by zero. An event past the end is clamped to it: 3 seconds into a 2 second clip is
    // 1.5, which becomes 1.
    const float t = e.normalized ? e.time : (length > 0 ? e.time / length : 0.0f);
    return std::clamp(t, 0.0f, 1.0f);
}

int AnimatorController::Lookup(const Index& index, std::string_view name) {
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

AnimationClip& AnimatorController::AddClip(std::string name, float length, bool loop) {
    Invalidate();
    // The name is copied here because the index lookup and insertion below still need it. The
    // minimum length keeps later divisions by it finite.
    AnimationClip clip{name, std::max(length, 1e-4f), loop, {}};
    // Replacing keeps the position, so the index entry stays right, and references handed out
    // earlier now see the new clip.
    if (int i = Lookup(_clipIndex, name); i >= 0) return _clips[i] = std::move(clip);
    // The size before appending is the new clip's position, so the index entry must come first.
    _clipIndex.emplace(std::move(name), static_cast<int>(_clips.size()));
    return _clips.emplace_back(std::move(clip));
}

AnimatorState& AnimatorController::AddState(std::string name, std::string clip) {
    Invalidate();
    AnimatorState state;
    state.name = name;
    state.clip = clip.empty() ? name : std::move(clip);
    if (int i = Lookup(_stateIndex, name); i >= 0) return _states[i] = std::move(state);
    _stateIndex.emplace(std::move(name), static_cast<int>(_states.size()));
    return _states.emplace_back(std::move(state));
}

AnimatorState& AnimatorController::AddBlendTree(std::string name, std::string parameter,
                                                std::vector<BlendChild> children) {
    // AddState fills in a clip of the same name, which a blend tree doesn't play, so it is cleared
    // next.
    AnimatorState& s = AddState(std::move(name));
    s.clip.clear();
    s.blendParameter = std::move(parameter);
    s.children = std::move(children);
    return s;
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    Invalidate();
    AnimatorParameter p{name, AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f};
    if (int i = Lookup(_parameterIndex, name); i >= 0) {
        _parameters[i] = std::move(p);
        return;
    }
    _parameterIndex.emplace(std::move(name), static_cast<int>(_parameters.size()));
    _parameters.push_back(std::move(p));
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
    Invalidate();
    AnimatorParameter p{name, AnimatorParameterType::Float, defaultValue};
    // One index serves both types, so a float added under a bool's name takes over its position
    // and changes its type.
    if (int i = Lookup(_parameterIndex, name); i >= 0) {
        _parameters[i] = std::move(p);
        return;
    }
    _parameterIndex.emplace(std::move(name), static_cast<int>(_parameters.size()));
    _parameters.push_back(std::move(p));
}

// Unlike the other Add calls, this doesn't replace: repeated transitions between the same two
// states are all kept.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    Invalidate();
    AnimatorTransition& t = _transitions.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    return AddTransition({}, std::move(to));
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    const int i = ClipIndex(name);
    return i < 0 ? nullptr : &_clips[i];
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    const int i = StateIndex(name);
    return i < 0 ? nullptr : &_states[i];
}

int AnimatorController::ClipIndex(std::string_view name) const { return Lookup(_clipIndex, name); }
int AnimatorController::StateIndex(std::string_view name) const { return Lookup(_stateIndex, name); }
int AnimatorController::ParameterIndex(std::string_view name) const { return Lookup(_parameterIndex, name); }

int AnimatorController::defaultState() const {
    if (_states.empty()) return -1;
    if (_defaultState.empty()) return 0;
    // A default name that matches no state gives -1 even when states exist; there is no fall back
    // to the first.
    return StateIndex(_defaultState);
}

std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> out;
    const std::string where = "animator controller \"" + _name + "\": ";
    // Reports a missing parameter and one of the wrong type as different problems.
    auto floatParameter = [&](const std::string& name, const std::string& what) {
        const int p = ParameterIndex(name);
        if (p < 0)
            out.push_back(where + what + " names the missing parameter \"" + name + "\"");
        else if (_parameters[p].type != AnimatorParameterType::Float)
            out.push_back(where + what + " needs \"" + name + "\" to be a float parameter");
    };
    if (!_defaultState.empty() && StateIndex(_defaultState) < 0)
        out.push_back(where + "the default state \"" + _defaultState + "\" does not exist");
    for (const AnimatorState& s : _states) {
        const std::string what = "state \"" + s.name + "\"";
        if (!s.isBlendTree() && ClipIndex(s.clip) < 0)
            out.push_back(where + what + " plays the missing clip \"" + s.clip + "\"");
        for (const BlendChild& c : s.children)
            if (ClipIndex(c.clip) < 0)
                out.push_back(where + what + " blends the missing clip \"" + c.clip + "\"");
        if (s.isBlendTree()) floatParameter(s.blendParameter, what);
        if (!s.speedParameter.empty()) floatParameter(s.speedParameter, what);
    }
    for (const AnimatorTransition& t : _transitions) {
        const std::string what =
            "transition \"" + (t.from.empty() ? std::string("Any State") : t.from) + "\" -> \"" + t.to + "\"";
        if (!t.from.empty() && StateIndex(t.from) < 0)
            out.push_back(where + what + " leaves a missing state");
        if (StateIndex(t.to) < 0) out.push_back(where + what + " enters a missing state");
        if (t.conditions.empty() && !t.hasExitTime)
            out.push_back(where + what + " has neither a condition nor an exit time");
        for (const AnimatorCondition& c : t.conditions) {
            // If and IfNot need a bool parameter, Greater and Less a float one.
            const bool wantsBool =
                c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
            const int p = ParameterIndex(c.parameter);
            if (p < 0)
                out.push_back(where + what + " names the missing parameter \"" + c.parameter + "\"");
            else if ((_parameters[p].type == AnimatorParameterType::Bool) != wantsBool)
                out.push_back(where + what + " compares \"" + c.parameter + "\" as the wrong type");
        }
    }
    return out;
}

// The returned reference lasts until the next call that invalidates. Edits made through references
// from the Add calls don't invalidate, so finish them, such as chained conditions, before the
// first call here.
const AnimatorController::Resolved& AnimatorController::resolved() const {
    if (_resolved) return *_resolved;
    auto r = std::make_unique<Resolved>();
    r->defaultState = defaultState();
    r->states.resize(_states.size());
    auto floatIndex = [&](const std::string& name) {
        const int p = name.empty() ? -1 : ParameterIndex(name);
        // An absent, unknown or non-float parameter gives -1.
        return p >= 0 && _parameters[p].type == AnimatorParameterType::Float ? p : -1;
    };
    for (std::size_t i = 0; i < _states.size(); ++i) {
        const AnimatorState& s = _states[i];
        ResolvedState& rs = r->states[i];
        rs.clip = s.isBlendTree() ? -1 : ClipIndex(s.clip);
        rs.speedParameter = floatIndex(s.speedParameter);
        rs.blendParameter = floatIndex(s.blendParameter);
        // A child whose clip is missing stays in the list with -1, so its threshold still counts.
        for (const BlendChild& c : s.children) rs.children.push_back({ClipIndex(c.clip), c.threshold});
        // Children may be added in any order: thresholds 1, 0, 0.5 become 0, 0.5, 1. Equal
        // thresholds keep the order they were added in.
        std::stable_sort(
            rs.children.begin(), rs.children.end(),
            [](const ResolvedChild& a, const ResolvedChild& b) { return a.threshold < b.threshold; });
    }
    for (const AnimatorTransition& t : _transitions) {
        // The pointer to the source transition stays valid because appending to a deque doesn't
        // move its elements.
        ResolvedTransition rt{&t, StateIndex(t.to), {}};
        // With nothing to test, the transition would hold at once, so it is marked as never taken.
        if (t.conditions.empty() && !t.hasExitTime) rt.to = -1;
        for (const AnimatorCondition& c : t.conditions) {
            const bool wantsBool =
                c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
            int p = ParameterIndex(c.parameter);
            // A type mismatch is treated like a missing parameter, and the condition is kept with
            // -1 rather than dropped; dropping it would make the transition easier to take.
            if (p >= 0 && (_parameters[p].type == AnimatorParameterType::Bool) != wantsBool) p = -1;
            rt.conditions.push_back({p, c.mode, c.threshold});
        }
        // Taken before the push below, so it is the position this transition will get. The lists
        // filled from it keep insertion order, which decides priority.
        const int index = static_cast<int>(r->transitions.size());
        if (t.from.empty()) {
            r->anyState.push_back(index);
        } else if (int from = StateIndex(t.from); from >= 0) {
            // A transition from an unknown state enters no list, but is still stored so that
            // positions match those in the source deque.
            r->states[from].transitions.push_back(index);
        }
        r->transitions.push_back(std::move(rt));
    }
    _resolved = std::move(r);
    return *_resolved;
}

}  // namespace engine
