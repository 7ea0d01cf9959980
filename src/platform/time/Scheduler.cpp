/*
 * Runs delayed calls, named invokes and coroutine sequences against the current clock. Awaiting a
 * wait object only records a condition in the coroutine's promise; a later Run tests it and
 * resumes the innermost coroutine of the chain. Cancelling and stopping just set flags, and the
 * entries are removed at the end of the invoke or sequence pass, so user code may call back into
 * the scheduler while a pass is walking its list. Schedulers stack through a shared current
 * pointer and must be destroyed in reverse order of creation.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Guard.h"
#include "platform/time/Time.h"

namespace engine {
namespace {
Scheduler* g_current = nullptr;
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = Sequence::Wait::GameTime;
    h.promise().until = CurrentClock().time + seconds;
}
void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = Sequence::Wait::RealTime;
    h.promise().until = CurrentClock().unscaledTime + seconds;
}
// Counts below 1 become 1: on frame 10, a wait of 0 or 1 frames is over on frame 11.
void WaitFrames::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = Sequence::Wait::Frames;
    h.promise().frame = CurrentClock().frameCount + (frames < 1 ? 1 : frames);
}

Scheduler::Scheduler() : _previous(g_current) { g_current = this; }

Scheduler::~Scheduler() {
    for (auto& r : _sequences) DestroyChain(r.root);
    g_current = _previous;
}

Scheduler& Scheduler::Current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no scheduler is running\n");
        std::abort();
    }
    return *g_current;
}

bool Scheduler::HasCurrent() { return g_current != nullptr; }

void Scheduler::After(float seconds, std::function<void()> call, bool realTime) {
    Queue& q = realTime ? _real : _game;
    double now = realTime ? CurrentClock().unscaledTime : CurrentClock().time;
    q.emplace(std::make_pair(now + seconds, _order++), Call{std::move(call), {}, false});
}

void Scheduler::After(float seconds, std::function<void()> call, Ref<Object> owner, bool realTime) {
    Queue& q = realTime ? _real : _game;
    double now = realTime ? CurrentClock().unscaledTime : CurrentClock().time;
    // The owned flag tells a call whose owner has gone, which is skipped, from one that never had
    // an owner, which runs.
    q.emplace(std::make_pair(now + seconds, _order++), Call{std::move(call), owner, true});
}

// Keys sort by due time, then by order number, and `limit` is the first order number not handed
// out when Run began. The front may still be a newer call: at time 10, one added with a delay of
// -1 is due at 9 and sorts ahead of an older one due at 9.5, which must run now.
void Scheduler::RunQueue(Queue& q, double now, unsigned long limit) {
    // Calls added while running (to either queue) wait for the next frame, even with no delay.
    while (!q.empty()) {
        auto it = q.begin();
        if (it->first.first > now) break;
        if (it->first.second >= limit) {
            // A newer call due now: run the older ones that are due after it first.
            auto next = std::find_if(q.begin(), q.end(),
                                     [&](auto& e) { return e.first.first <= now && e.first.second < limit; });
            if (next == q.end()) break;
            it = next;
        }
        // Taken out of the queue before it runs, since the call may itself add to the queue.
        Call call = std::move(it->second);
        q.erase(it);
        if (call.owned && !call.owner) continue;
        Guarded("a delayed call", nullptr, [&] { call.fn(); });
    }
}

void Scheduler::Invoke(Component* owner, const std::string& name, float delay, float rate) {
    _invokes.push_back({Ref<Component>(owner), owner, name, CurrentClock().time + delay, rate});
}

// Only marks the entries, because RunInvokes may be walking the list by index. The raw pointer is
// compared and not followed, so it still matches when the owner is gone.
void Scheduler::CancelInvokes(const Component* owner, const std::string* name) {
    for (auto& e : _invokes)
        if (e.ownerRaw == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
    for (auto& e : _invokes)
        if (e.ownerRaw == owner && e.name == name && !e.cancelled && e.owner) return true;
    return false;
}

void Scheduler::CancelOwner(const Component* owner) {
    CancelInvokes(owner, nullptr);
    StopSequences(owner);
}

void Scheduler::RunInvokes() {
    const double now = CurrentClock().time;
    // What fell due this frame runs in due order (a long frame can cover several), ties as asked for.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < _invokes.size(); ++i)
        if (!_invokes[i].cancelled && _invokes[i].owner && _invokes[i].due <= now) due.push_back(i);
    std::stable_sort(due.begin(), due.end(),
                     [this](std::size_t a, std::size_t b) { return _invokes[a].due < _invokes[b].due; });
    for (std::size_t i : due) {
        if (_invokes[i].cancelled || !_invokes[i].owner) continue;  // cancelled by one that ran before
        // Copied, as the operation may add invokes and so move the vector's entries.
        Ref<Component> owner = _invokes[i].owner;
        std::string name = _invokes[i].name;
        // Settled before the call, so a one-shot operation can invoke itself again and IsInvoking
        // no longer counts the entry being run. Repeats step from the due time, not from now, so
        // they don't drift: due at 1.0 with rate 0.5 and run at 1.2, the next is due at 1.5.
        if (_invokes[i].rate < 0)
            _invokes[i].cancelled = true;
        else
            _invokes[i].due += std::max(_invokes[i].rate, 0.001f);
        owner->CallOperation(name);  // may add invokes: index-based walk stays valid
    }
    std::erase_if(_invokes, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });
}

// Takes over the coroutine and runs it at once up to its first suspension. It is listed before
// that step so that StopSequences can find it, and reached by index afterwards because the step
// may start further sequences and reallocate the vector.
void Scheduler::StartSequence(Component* owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return;
    _sequences.push_back({Ref<Component>(owner), owner, h});
    std::size_t index = _sequences.size() - 1;
    if (!Tick(h, true)) {
        _sequences[index].dead = true;
    }
}

// Marks only: the caller may be a sequence of this owner, and a coroutine must not be destroyed
// while it is running.
void Scheduler::StopSequences(const Component* owner) {
    for (auto& r : _sequences)
        if (r.ownerRaw == owner) r.dead = true;
}

std::size_t Scheduler::runningSequences() const {
    std::size_t n = 0;
    for (auto& r : _sequences) n += r.dead ? 0 : 1;
    return n;
}

// Collects the whole chain first, since each child link lives in a frame that destroy frees, then
// destroys from the innermost outwards.
void Scheduler::DestroyChain(Sequence::Handle root) {
    Sequence::Handle h = root;
    std::vector<Sequence::Handle> chain;
    while (h) {
        chain.push_back(h);
        h = h.promise().child;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

// Resumes the innermost coroutine and keeps going in the same frame while nested ones start or
// finish, until one suspends on a wait or the root ends. `first` skips the readiness test for a
// sequence just started.
bool Scheduler::Tick(Sequence::Handle root, bool first) {
    Sequence::Handle leaf = root;
    while (leaf.promise().wait == Sequence::Wait::Child && leaf.promise().child) leaf = leaf.promise().child;
    const Clock& clock = CurrentClock();
    auto ready = [&](Sequence::promise_type& p) {
        // Holds a sequence to one resumption per frame after it suspends, even if its wait is
        // already met, as with zero seconds.
        if (clock.frameCount <= p.suspendedFrame) return false;
        switch (p.wait) {
            case Sequence::Wait::None:
                return true;
            case Sequence::Wait::GameTime:
                return clock.time >= p.until;
            case Sequence::Wait::RealTime:
                return clock.unscaledTime >= p.until;
            case Sequence::Wait::Frames:
                return clock.frameCount >= p.frame;
            case Sequence::Wait::Until:
                return !p.condition || p.condition();
            case Sequence::Wait::Child:
                return false;
        }
        return true;
    };
    if (!first && leaf.promise().started && !ready(leaf.promise())) return true;
    for (;;) {
        auto& p = leaf.promise();
        p.started = true;
        p.wait = Sequence::Wait::None;
        leaf.resume();
        if (leaf.done()) {
            // A failure is logged and goes no further: a waiting parent resumes as if the nested
            // sequence had ended normally.
            if (p.exception) {
                try {
                    std::rethrow_exception(p.exception);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "engine: a sequence failed: %s\n", e.what());
                } catch (...) {
                    std::fprintf(stderr, "engine: a sequence failed\n");
                }
            }
            // Read before the destroy below, which frees the promise `p` refers to; the parent's
            // link is cleared too, so DestroyChain can't reach the freed frame.
            Sequence::Handle parent = p.parent;
            if (!parent) return false;  // the root finished (destroyed by the caller)
            parent.promise().child = {};
            leaf.destroy();
            leaf = parent;
            continue;
        }
        if (p.wait == Sequence::Wait::Child && p.child) {
            leaf = p.child;  // start the nested sequence now
            continue;
        }
        p.suspendedFrame = clock.frameCount;
        return true;
    }
}

void Scheduler::RunSequences() {
    // Sequences started during this pass have already had their first step, so the walk stops at
    // the old count.
    const std::size_t n = _sequences.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (_sequences[i].dead) continue;
        Component* owner = _sequences[i].owner.get();
        // A hidden owner ends its sequences for good; showing it again doesn't resume them.
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            _sequences[i].dead = true;
            continue;
        }
        Sequence::Handle h = _sequences[i].root;
        if (!Tick(h, false)) _sequences[i].dead = true;
    }
    for (auto& r : _sequences)
        if (r.dead && r.root) {
            DestroyChain(r.root);
            r.root = {};
        }
    std::erase_if(_sequences, [](const Running& r) { return !r.root; });
}

void Scheduler::Run() {
    // Taken once for both queues, so a real-time call added by a game-time call also waits for the
    // next Run.
    const unsigned long limit = _order;
    RunQueue(_game, CurrentClock().time, limit);
    RunQueue(_real, CurrentClock().unscaledTime, limit);
    RunInvokes();
    RunSequences();
}

}  // namespace engine
