/*
 * Plays a controller's states on a normalized clock, where 1 is one pass through the state's
 * length. Play, CrossFade and transitions all reach Enter, which sets the current playhead and
 * changes _serial; StartFade keeps the old playhead as _previous. Each Advance moves the
 * playheads, collects the events they passed, sends them in time order, tries transitions and
 * hands the pose to onPose. Handlers may switch the state or disable the component, so both are
 * checked after each event.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"

namespace engine {
namespace {
// Normalized times pile up float frame steps; this slack keeps an event placed exactly on a frame
// boundary in one frame only, and never lost between two.
constexpr double kSlack = 1e-6;
// A tiny clip under a huge step would otherwise loop for ever.
constexpr int kMaxPassesPerUpdate = 4096;

// Clears the flag on every way out of Advance, also when a handler throws; a flag left set would
// stop the animator for good.
struct AdvancingGuard {
    bool& flag;
    explicit AdvancingGuard(bool& f) : flag(f) { flag = true; }
    ~AdvancingGuard() { flag = false; }
};
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    Rebind();
}

// Parameters return to the controller's defaults and the default state starts at 0 without a fade.
// _serial changes even when no state starts, so a running Advance drops its remaining events.
void Animator::Rebind() {
    _parameters.clear();
    _current = {};
    _currentName.clear();
    _previous = {};
    _fade = _fadeElapsed = 0;
    ++_serial;
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->parameters())
        _parameters.push_back({p.name, p.defaultValue, p.type == AnimatorParameterType::Bool});
    if (int s = resolved()->defaultState; s >= 0) Start(s, 0);
}

const AnimatorController::Resolved* Animator::resolved() const {
    return _controller ? &_controller->resolved() : nullptr;
}

// The new playhead has not moved and counts as fresh, so its first moving step also takes an event
// placed exactly at the start.
void Animator::Enter(int state, float normalizedTime) {
    _current = Playhead{state, normalizedTime, true, normalizedTime, false};
    _currentName = state >= 0 ? _controller->states()[state].name : std::string();
    ++_serial;
}

void Animator::Start(int state, float normalizedTime) {
    _previous = {};
    _fade = _fadeElapsed = 0;
    Enter(state, normalizedTime);
}

// Without a duration or a state to fade from, the new state starts outright. A fade begun during
// another one starts from the current state, and the older _previous is dropped at once.
void Animator::StartFade(int state, float seconds, float normalizedTime) {
    if (seconds <= 0 || _current.state < 0) {
        Start(state, normalizedTime);
        return;
    }
    _previous = _current;
    Enter(state, normalizedTime);
    _fade = seconds;
    _fadeElapsed = 0;
}

bool Animator::IsCurrent(std::string_view state) const {
    return _current.state >= 0 && _currentName == state;
}

// kContinue leaves a state that is already current running; an explicit time restarts it there,
// even if it is the same state. An unknown name changes nothing.
void Animator::Play(std::string_view state, float normalizedTime) {
    // Callers ask for the state they are in every step; names are unique, so a look at the current
    // one's spares the search.
    if (normalizedTime == kContinue && IsCurrent(state)) return;
    const int s = _controller ? _controller->StateIndex(state) : -1;
    if (s < 0) return;
    if (normalizedTime == kContinue && s == _current.state) return;
    Start(s, normalizedTime == kContinue ? 0.0f : normalizedTime);
}

void Animator::CrossFade(std::string_view state, float fadeSeconds, float normalizedTime) {
    if (normalizedTime == kContinue && IsCurrent(state)) return;
    const int s = _controller ? _controller->StateIndex(state) : -1;
    if (s < 0) return;
    if (normalizedTime == kContinue && s == _current.state) return;
    StartFade(s, fadeSeconds, normalizedTime == kContinue ? 0.0f : normalizedTime);
}

bool Animator::HasState(std::string_view state) const {
    return _controller && _controller->StateIndex(state) >= 0;
}

// Gives -1 for an unknown name or a mismatch between bool and non-bool, so setters then do nothing
// and getters return false or 0. The controller's index fits _parameters because Rebind copies
// them in the same order.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int i = _controller ? _controller->ParameterIndex(name) : -1;
    if (i < 0 || _parameters[i].isBool != (type == AnimatorParameterType::Bool)) return -1;
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
        _parameters[i].value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && _parameters[i].value != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) _parameters[i].value = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? _parameters[i].value : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->ParameterIndex(name) >= 0;
}

const std::deque<AnimationClip>& Animator::animationClips() const {
    static const std::deque<AnimationClip> none;
    return _controller ? _controller->clips() : none;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    return _controller ? _controller->FindClip(name) : nullptr;
}

// Rises linearly over the fade: 0.1 s into a fade of 0.4 s gives 0.25.
float Animator::currentWeight() const {
    if (_previous.state < 0 || _fade <= 0) return 1;
    return std::clamp(_fadeElapsed / _fade, 0.0f, 1.0f);
}

// Picks one or two clips whose weights add up to 1; index -1 means no clip. A blend holds its end
// clips outside the outer thresholds and mixes two neighbours between them: thresholds 0, 2 and 6
// with the value 3 give the last two clips 0.75 and 0.25. The search relies on children in rising
// order of threshold.
void Animator::Clips(int state, int& a, float& wa, int& b, float& wb) const {
    const AnimatorController::ResolvedState& rs = resolved()->states[state];
    a = rs.clip;
    wa = 1;
    b = -1;
    wb = 0;
    if (rs.children.empty()) return;
    const float v = rs.blendParameter >= 0 ? _parameters[rs.blendParameter].value : 0.0f;
    const auto& c = rs.children;
    a = c.front().clip;
    if (c.size() == 1 || v <= c.front().threshold) return;
    a = c.back().clip;
    if (v >= c.back().threshold) return;
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        const float lo = c[i].threshold, hi = c[i + 1].threshold;
        // The half-open range skips a pair with equal thresholds, which would otherwise divide by
        // zero below.
        if (v < lo || v >= hi) continue;
        const float f = (v - lo) / (hi - lo);
        a = c[i].clip;
        wa = 1 - f;
        b = c[i + 1].clip;
        wb = f;
        return;
    }
}

// The length is blended like the clips: 1 s and 2 s at weights 0.75 and 0.25 give 1.25 s. A
// missing clip counts as 1 s, so the state's clock still runs.
float Animator::Length(int state) const {
    int a, b;
    float wa, wb;
    Clips(state, a, wa, b, wb);
    const auto& clips = _controller->clips();
    const float la = a >= 0 ? clips[a].length : 1.0f;
    const float lb = b >= 0 ? clips[b].length : 1.0f;
    return wa * la + wb * lb;
}

// A negative product becomes 0, so a playhead stands still instead of running backwards.
float Animator::Rate(int state) const {
    const AnimatorController::ResolvedState& rs = resolved()->states[state];
    float rate = _speed * _controller->states()[state].speed;
    if (rs.speedParameter >= 0) rate *= _parameters[rs.speedParameter].value;
    return std::max(rate, 0.0f);
}

namespace {
// A blend loops only if each child has a clip that loops; one missing or one-shot child makes the
// whole state play once.
bool StateLoops(const AnimatorController& c, int state) {
    const AnimatorController::ResolvedState& rs = c.resolved().states[state];
    if (rs.children.empty()) return rs.clip >= 0 && c.clips()[rs.clip].loop;
    for (const auto& child : rs.children)
        if (child.clip < 0 || !c.clips()[child.clip].loop) return false;
    return true;
}

// Calls fn(occurrence) for every time e + k (k >= 0; only k = 0 when not looping) that the update
// from `lo` to `hi` passed, in increasing order; stops when fn returns true.
template <class Fn>
bool ForEachPass(double e, bool loop, double lo, double hi, bool inclusive, Fn fn) {
    // Besides having no passes to report, an empty step would make Collect divide by zero in its
    // callback.
    if (hi <= lo) return false;
    // Starting near lo spares a long-running loop its earlier rounds. With e = 0.25, lo = 3.1 and
    // hi = 4.3 the walk begins at 2.25, which is skipped, and then reports 3.25 and 4.25.
    const double first = loop ? std::max(0.0, std::floor(lo - e)) : 0.0;
    const int passes = loop ? kMaxPassesPerUpdate : 1;
    for (int i = 0; i < passes; ++i) {
        const double at = e + first + i;
        if (at > hi + kSlack) break;
        // The range is open at lo and closed at hi: an event at 0.5 belongs to the step that ends
        // there, not to the one that begins there. Only an inclusive step also takes an event at
        // lo.
        if (at > lo + kSlack || (inclusive && at >= lo - kSlack))
            if (fn(at)) return true;
    }
    return false;
}
}  // namespace

// Queues the events passed in this step, from the heavier clip of a blend, or the first when the
// weights are equal. Times are stored as a share of the step so that both playheads' events can be
// sorted together: in a step from 0.2 to 0.6, an event at 0.3 gets 0.25.
void Animator::Collect(Playhead& p, int source) {
    int a, b;
    float wa, wb;
    Clips(p.state, a, wa, b, wb);
    const int clipIndex = wb > wa ? b : a;
    if (clipIndex < 0) return;
    const AnimationClip& clip = _controller->clips()[clipIndex];
    const bool loop = StateLoops(*_controller, p.state);
    const double lo = p.before, hi = p.time;
    int order = 0;
    for (const AnimationEvent& e : clip.events) {
        ForEachPass(clip.NormalizedTimeOf(e), loop, lo, hi, p.inclusive, [&](double at) {
            const double when = std::clamp((at - lo) / (hi - lo), 0.0, 1.0);
            _pending.push_back(
                {when, source, std::floor(at - clip.NormalizedTimeOf(e) + 0.5), order++, &clip, &e});
            return false;
        });
    }
}

// In a looping state an exit time below 1 is met only in the step that crosses it: for 0.9, the
// step from 1.85 to 1.95 counts and the next one to 2.05 does not. Otherwise it stays met once
// reached.
bool Animator::ExitTimeReached(const Playhead& p, float exitTime) const {
    if (StateLoops(*_controller, p.state) && exitTime < 1)
        return ForEachPass(exitTime, true, p.before, p.time, p.inclusive, [](double) { return true; });
    return p.time >= exitTime - kSlack;
}

// An empty list holds. An unresolved parameter fails the transition instead of being ignored, and
// a value equal to the threshold meets neither Greater nor Less.
bool Animator::ConditionsHold(const AnimatorController::ResolvedTransition& t) const {
    for (const AnimatorController::ResolvedCondition& c : t.conditions) {
        if (c.parameter < 0) return false;
        const float v = _parameters[c.parameter].value;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (v == 0) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v != 0) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

// Takes the first transition that qualifies, any-state ones before the state's own, so list order
// is priority. StartFade overwrites _current, to which p refers when Advance calls this, so p must
// not be read after it.
bool Animator::TryTransitions(const Playhead& p) {
    const AnimatorController::Resolved& r = *resolved();
    auto tryOne = [&](int index, bool fromAny) {
        const AnimatorController::ResolvedTransition& t = r.transitions[index];
        if (t.to < 0) return false;
        // Without this test, an any-state transition whose condition stays true would restart its
        // own target every frame.
        if (fromAny && t.to == p.state && !t.data->canTransitionToSelf) return false;
        if (!ConditionsHold(t)) return false;
        if (t.data->hasExitTime && !ExitTimeReached(p, t.data->exitTime)) return false;
        StartFade(t.to, t.data->duration, t.data->offset);
        return true;
    };
    for (int i : r.anyState)
        if (tryOne(i, true)) return true;
    for (int i : r.states[p.state].transitions)
        if (tryOne(i, false)) return true;
    return false;
}

void Animator::Advance(float deltaTime) {
    // A handler that calls Advance again is turned away, because the outer call is still walking
    // _pending.
    if (_advancing || !_controller || _current.state < 0) return;
    AdvancingGuard guard(_advancing);
    const std::shared_ptr<const AnimatorController> keep = _controller;  // a handler may swap it
    const Ref<Animator> self(this);
    const unsigned serial = _serial;
    const double step = std::max(0.0, static_cast<double>(deltaTime) * _speed);

    // Moves a playhead by seconds over length: 0.1 s at rate 1 in a state of 0.5 s adds 0.2. The
    // mark for a fresh start is used up only by a step that really moves, so an event at the start
    // survives a pause.
    auto move = [&](Playhead& p) {
        p.before = p.time;
        p.inclusive = false;
        if (step <= 0) return;
        const double dn = static_cast<double>(deltaTime) * Rate(p.state) / std::max(Length(p.state), 1e-4f);
        if (dn <= 0) return;
        p.inclusive = p.fresh;
        p.fresh = false;
        p.time += dn;
    };
    const bool fading = _previous.state >= 0;
    move(_current);
    if (fading) move(_previous);

    _pending.clear();
    if (step > 0) {
        // Collecting comes before the fade is closed below, so events the outgoing state passed in
        // its last step are still sent.
        if (fading) Collect(_previous, 0);
        Collect(_current, 1);
    }
    if (fading) {
        _fadeElapsed += static_cast<float>(step);
        if (_fadeElapsed >= _fade) {
            _previous = {};
            _fade = _fadeElapsed = 0;
        }
    }

    // On equal times the outgoing state's events go first, then earlier loop passes, then clip
    // order. std::sort is not stable, so the keys must settle every tie.
    std::sort(_pending.begin(), _pending.end(), [](const Pending& x, const Pending& y) {
        if (x.when != y.when) return x.when < y.when;
        if (x.source != y.source) return x.source < y.source;
        if (x.pass != y.pass) return x.pass < y.pass;
        return x.order < y.order;
    });
    auto stillHere = [&] {
        return self && _serial == serial && isActiveAndEnabled() && !gameObject()->destroyRequested();
    };
    bool interrupted = false;
    for (std::size_t i = 0; i < _pending.size() && !interrupted; ++i) {
        // The queue points into the controller's clips, which `keep` holds alive even if a handler
        // calls SetController.
        const AnimationEvent& e = *_pending[i].event;
        if (e.argument)
            gameObject()->SendMessage(e.function, *e.argument);
        else
            gameObject()->SendMessage(e.function);
        interrupted = !stillHere();
    }
    _pending.clear();
    // After an interruption no transition is tried, as a newly entered state has not moved yet.
    if (!interrupted && _current.state >= 0) TryTransitions(_current);
    // The pose goes out after an interruption too, so the hook sees a newly entered state in the
    // same frame.
    if (onPose && self && isActiveAndEnabled() && !gameObject()->destroyRequested()) {
        const auto fn = onPose;  // the hook may replace itself
        fn(pose());
    }
}

AnimatorStateInfo Animator::Info(const Playhead& p) const {
    AnimatorStateInfo info;
    if (p.state < 0 || !_controller) return info;
    info.name = _controller->states()[p.state].name;
    info.normalizedTime = static_cast<float>(p.time);
    info.length = Length(p.state);
    info.loop = StateLoops(*_controller, p.state);
    info.speed = Rate(p.state);
    // Time is not held at 1 in a one-shot state, so this counts whole lengths elapsed there as
    // well: 2.3 gives 2.
    info.loopCount = p.time > 0 ? static_cast<int>(std::floor(p.time)) : 0;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const { return Info(_current); }
AnimatorStateInfo Animator::GetPreviousAnimatorStateInfo() const { return Info(_previous); }

void Animator::FillPoseState(const Playhead& p, PoseState& out) const {
    out = {};
    if (p.state < 0 || !_controller) return;
    const AnimatorStateInfo info = Info(p);
    out.state = info.name;
    out.normalizedTime = info.normalizedTime;
    out.length = info.length;
    // These are seconds since normalized time 0, not within the present pass: 2.5 passes of a 2 s
    // state give 5.
    out.time = info.normalizedTime * info.length;
    out.loop = info.loop;
    int a, b;
    float wa, wb;
    Clips(p.state, a, wa, b, wb);
    const auto& clips = _controller->clips();
    out.clips[0] = {a >= 0 ? std::string_view(clips[a].name) : std::string_view(), wa};
    out.clips[1] = {b >= 0 ? std::string_view(clips[b].name) : std::string_view(), wb};
}

// During a fade, `previous` carries the outgoing state and `weight` is the current state's share;
// otherwise `previous` is empty and the weight is 1.
AnimatorPose Animator::pose() const {
    AnimatorPose in;
    PoseState current;
    FillPoseState(_current, current);
    in.state = current.state;
    in.normalizedTime = current.normalizedTime;
    in.time = current.time;
    in.speed = _speed;
    in.length = current.length;
    in.loop = current.loop;
    in.clips[0] = current.clips[0];
    in.clips[1] = current.clips[1];
    FillPoseState(_previous, in.previous);
    in.weight = currentWeight();
    in.parameters = _parameters;
    return in;
}

void Animator::OnEnable() {
    // The system is remembered so that OnDisable unregisters from the same one, whichever engine
    // is current by then.
    _system = &AnimationSystem::Of(Engine::Current());
    _system->Register(*this);
}

void Animator::OnDisable() {
    if (_system) _system->Unregister(*this);
}

}  // namespace engine
