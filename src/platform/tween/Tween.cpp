/*
 * Creates tweens and advances them frame by frame. The DO functions build capture and apply
 * closures, and MakeTween puts them in a TweenState that the current manager and the returned
 * Tween handle share, so setters chained on the handle reach the running tween. Update moves the
 * elapsed time on, captures the start value once the delay is over, and then applies eased
 * progress. Ending a tween only sets its done flag; Update drops finished entries after its loop.
 * A TweenManager must exist before a tween is made.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/object/GameObject.h"
#include "platform/object/Guard.h"
#include "platform/object/Transform.h"

namespace engine {

struct TweenState {
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false, started = false, done = false;
    Ref<Object> target;
    // Tells a tween that was given no target from one whose target has since gone; the reference
    // is empty in both cases.
    bool hasTarget = false;
    std::function<void()> capture;
    std::function<void(float)> apply;
    std::function<void()> onStart, onUpdate, onComplete;
    float progress = 0;

    // Jumps to the end value, for natural completion as well as for a completing kill. A tween
    // that is already done is left alone.
    void Finish(bool runComplete) {
        if (done) return;
        if (hasTarget && !target) {
            done = true;  // its object is gone (apply would write through a dead transform): end quietly
            return;
        }
        // A tween completed during its delay has not read its start value yet, and apply needs it.
        if (!started) {
            started = true;
            if (capture) Act([&] { capture(); });
        }
        // An even number of yo-yo loops ends where it began: 2 loops finish at 0, 3 at 1. An
        // endless yo-yo (-1) that is completed early goes to 1.
        bool endsAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
        if (apply) Act([&] { apply(endsAtStart ? 0.0f : 1.0f); });
        // Set before the completion action runs, so that killing the tween from inside that action
        // does nothing instead of recursing.
        done = true;
        progress = 1;
        if (runComplete && onComplete) {
            // Runs a copy, since the action may replace onComplete through a handle while it is
            // executing.
            auto fn = onComplete;
            Act([&] { fn(); });
        }
    }

    // A failing action is reported once and ends its tween, rather than failing every frame.
    template <class F>
    void Act(F&& f) {
        if (!Guarded("a tween action", nullptr, f)) done = true;
    }
};

namespace {
TweenManager* g_current = nullptr;
}

// Managers nest: each remembers the one before it and restores it on destruction, so they must be
// destroyed in reverse order of construction.
TweenManager::TweenManager() : _previous(g_current) { g_current = this; }
TweenManager::~TweenManager() { g_current = _previous; }
TweenManager& TweenManager::Current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no tween manager is running\n");
        std::abort();
    }
    return *g_current;
}
bool TweenManager::HasCurrent() { return g_current != nullptr; }

void TweenManager::Add(std::shared_ptr<TweenState> s) { _tweens.push_back(std::move(s)); }

std::size_t TweenManager::activeCount() const {
    // Finished tweens stay in the list until the next Update, so the list's size would count too
    // many.
    std::size_t n = 0;
    for (auto& t : _tweens) n += t->done ? 0 : 1;
    return n;
}

// Walks by index and holds its own shared pointer because a completion action may add tweens and
// reallocate the list. The size is read again on each pass, so tweens added for the same target
// are ended too.
void TweenManager::KillTarget(const Object* target, bool complete) {
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        auto s = _tweens[i];
        if (!s->done && s->hasTarget && s->target.get() == target) {
            if (complete)
                s->Finish(true);
            else
                s->done = true;
        }
    }
}

void TweenManager::Update(float dt, float unscaledDt) {
    const std::size_t n = _tweens.size();  // tweens made by actions start next frame
    for (std::size_t i = 0; i < n; ++i) {
        // The copy keeps the state alive and reachable if an action adds a tween and the vector
        // reallocates.
        std::shared_ptr<TweenState> s = _tweens[i];
        if (s->done) continue;
        if (s->hasTarget && !s->target) {
            s->done = true;  // its object is gone: end quietly
            continue;
        }
        // The elapsed time includes the delay, which is subtracted again below.
        s->elapsed += s->unscaled ? unscaledDt : dt;
        if (s->elapsed < s->delay) continue;
        // Capture comes before onStart, so the start value is read before that action can change
        // it.
        if (!s->started) {
            s->started = true;
            if (s->capture) s->Act([&] { s->capture(); });
            if (s->onStart) {
                auto fn = s->onStart;
                s->Act([&] { fn(); });
            }
            // Capture or onStart may have failed, or the action may have killed the tween.
            if (s->done) continue;
        }
        // Time past the delay is kept: a delay of 0.2 and 0.25 elapsed start the tween 0.05 s in.
        float local = s->elapsed - s->delay;
        // Also keeps the division below from dividing by zero.
        if (s->duration <= 0) {
            s->Finish(true);
            continue;
        }
        // Splits the time into whole loops and the fraction of the current one. With a duration of
        // 0.5 and local 0.8 the quotient is 1.6: loop 1, fraction 0.6, which a yo-yo turns into
        // 0.4 because odd loops run backwards.
        float loopF = std::floor(local / s->duration);
        int loop = static_cast<int>(loopF);
        // A loop count of -1 skips this test, which is what makes a tween endless.
        if (s->loops >= 0 && loop >= std::max(1, s->loops)) {
            if (s->onUpdate) s->Act([&] { s->onUpdate(); });
            s->Finish(true);
            continue;
        }
        float frac = local / s->duration - loopF;
        if (s->loopType == LoopType::Yoyo && (loop % 2) == 1) frac = 1 - frac;
        s->progress = frac;
        if (s->apply) s->Act([&] { s->apply(Evaluate(s->ease, frac)); });
        // Apply may have failed or killed the tween, in which case no update action should follow.
        if (s->onUpdate && !s->done) {
            auto fn = s->onUpdate;
            s->Act([&] { fn(); });
        }
    }
    // Erasing waits until the loop is over, so the indices above stay valid.
    std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& s) { return s->done; });
}

// Like the other setters, this ignores an empty handle. On a running tween a new delay shifts its
// position, because Update works out the local time afresh from elapsed minus delay.
Tween& Tween::SetDelay(float seconds) {
    if (_s) _s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (_s) _s->ease = ease;
    return *this;
}
Tween& Tween::SetEase(std::string_view name) {
    if (_s) _s->ease = EaseByName(name);
    return *this;
}
// Any negative count is stored as -1, and 0 becomes 1.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_s) {
        _s->loops = loops < 0 ? -1 : std::max(1, loops);
        _s->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (_s) _s->unscaled = unscaledTime;
    return *this;
}
// An empty reference counts as a target that is gone, so the next Update ends the tween. MakeTween
// instead takes an empty target to mean none.
Tween& Tween::SetTarget(Ref<Object> target) {
    if (_s) {
        _s->target = target;
        _s->hasTarget = true;
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> a) {
    if (_s) _s->onStart = std::move(a);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> a) {
    if (_s) _s->onUpdate = std::move(a);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> a) {
    if (_s) _s->onComplete = std::move(a);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_s || _s->done) return;
    if (complete)
        _s->Finish(true);
    else
        _s->done = true;
}
bool Tween::IsActive() const { return _s && !_s->done; }
float Tween::Progress() const { return _s ? _s->progress : 0; }

// The tween is registered at once, but Update first reads it in a later pass, so setters chained
// on the result still apply from its first step.
Tween MakeTween(float duration, std::function<void()> capture, std::function<void(float)> apply,
                Ref<Object> target) {
    auto s = std::make_shared<TweenState>();
    s->duration = duration;
    s->capture = std::move(capture);
    s->apply = std::move(apply);
    if (target) {
        s->target = target;
        s->hasTarget = true;
    }
    TweenManager::Current().Add(s);
    return Tween(s);
}

namespace {
// The start value lives in shared storage because capture writes it and apply reads it, and each
// closure holds its own copies of what it captures.
template <class V, class Lerp>
Tween Between(std::function<V()> get, std::function<void(V)> set, V to, float duration, Ref<Object> target,
              Lerp lerp) {
    auto from = std::make_shared<V>();
    return MakeTween(
        duration, [get, from] { *from = get(); }, [set, from, to, lerp](float t) { set(lerp(*from, to, t)); },
        target);
}
// Not clamped, so overshooting eases go past the target: from 2 to 6 at 1.1 gives 6.4.
auto kLerp = [](auto a, auto b, float t) { return a + (b - a) * t; };

Ref<Object> Of(Transform& t) { return Ref<Object>(static_cast<Object*>(&t.gameObject())); }
}  // namespace

Tween DOFloat(std::function<float()> get, std::function<void(float)> set, float to, float d, Ref<Object> tg) {
    return Between<float>(std::move(get), std::move(set), to, d, tg, kLerp);
}
Tween DOVector(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float d,
               Ref<Object> tg) {
    return Between<glm::vec3>(std::move(get), std::move(set), to, d, tg, kLerp);
}
Tween DOColor(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to, float d,
              Ref<Object> tg) {
    return Between<glm::vec4>(std::move(get), std::move(set), to, d, tg, kLerp);
}
// The start value is given, so there is nothing to capture.
Tween DOValue(float from, float to, float d, std::function<void(float)> set, Ref<Object> tg) {
    return MakeTween(
        d, nullptr, [=](float t) { set(from + (to - from) * t); }, tg);
}

// The closures hold a raw pointer to the transform. Passing its object as the target lets Update
// and Finish end the tween before using that pointer once the object is gone; the other transform
// tweens rely on the same rule.
Tween DOMove(Transform& t, glm::vec3 to, float d) {
    Transform* p = &t;
    return DOVector([p] { return p->position(); }, [p](glm::vec3 v) { p->SetPosition(v); }, to, d, Of(t));
}
Tween DOLocalMove(Transform& t, glm::vec3 to, float d) {
    Transform* p = &t;
    return DOVector([p] { return p->localPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); }, to, d,
                    Of(t));
}
// Uses slerp rather than kLerp, since blending quaternions component by component would not keep
// them at unit length.
Tween DORotateQuaternion(Transform& t, glm::quat to, float d) {
    Transform* p = &t;
    return Between<glm::quat>([p] { return p->rotation(); }, [p](glm::quat q) { p->SetRotation(q); }, to, d,
                              Of(t), [](glm::quat a, glm::quat b, float k) { return glm::slerp(a, b, k); });
}
// Euler targets turn the short way round, as a player expects of a spinning object.
Tween DORotate(Transform& t, glm::vec3 eulerTo, float d) {
    return DORotateQuaternion(t, EulerToQuat(eulerTo), d);
}
Tween DOLocalRotate(Transform& t, glm::vec3 eulerTo, float d) {
    Transform* p = &t;
    glm::quat to = EulerToQuat(eulerTo);
    return Between<glm::quat>([p] { return p->localRotation(); },
                              [p](glm::quat q) { p->SetLocalRotation(q); }, to, d, Of(t),
                              [](glm::quat a, glm::quat b, float k) { return glm::slerp(a, b, k); });
}
Tween DOScale(Transform& t, glm::vec3 to, float d) {
    Transform* p = &t;
    return DOVector([p] { return p->localScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, to, d, Of(t));
}
Tween DOScale(Transform& t, float to, float d) { return DOScale(t, glm::vec3(to), d); }

Tween DOPath(Transform& t, std::vector<glm::vec3> points, float d) {
    Transform* p = &t;
    auto path = std::make_shared<std::vector<glm::vec3>>();
    auto lengths = std::make_shared<std::vector<float>>();
    return MakeTween(
        d,
        [p, path, lengths, points] {
            // The path begins at the position held when the tween starts, so it is built here and
            // not when DOPath is called. lengths[i] becomes the distance along the path from its
            // start to point i.
            path->assign(1, p->position());
            path->insert(path->end(), points.begin(), points.end());
            lengths->assign(1, 0.0f);
            for (std::size_t i = 1; i < path->size(); ++i)
                lengths->push_back(lengths->back() + glm::length((*path)[i] - (*path)[i - 1]));
        },
        [p, path, lengths](float k) {
            // With no points, or all of them at the start position, there is no distance to
            // travel.
            if (path->size() < 2 || lengths->back() <= 0) return;
            float want = std::clamp(k, 0.0f, 1.0f) * lengths->back();
            // Finds the segment that contains the wanted distance. For segments of 1 and 3,
            // lengths is 0, 1, 4; at k = 0.5 the distance is 2, so i becomes 2 and f is (2 - 1) /
            // 3, a third of the way along.
            std::size_t i = 1;
            while (i + 1 < path->size() && (*lengths)[i] < want) ++i;
            float seg = (*lengths)[i] - (*lengths)[i - 1];
            float f = seg > 0 ? (want - (*lengths)[i - 1]) / seg : 1;
            p->SetPosition(glm::mix((*path)[i - 1], (*path)[i], f));
        },
        Of(t));
}

// Checks for a manager first because Current aborts without one, which lets this be called when
// none is running.
void KillTweens(const Object* target, bool complete) {
    if (TweenManager::HasCurrent()) TweenManager::Current().KillTarget(target, complete);
}

}  // namespace engine
