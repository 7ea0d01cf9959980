#pragma once
// Delayed calls, named invokes and running sequences of one engine.
//
// Delayed calls run once, in due order (ties in the order they were asked for), in the frame phase
// after the Updates. A call with an owner is skipped when the owner is gone. Game-time calls follow
// the time scale; real-time calls do not. Invokes call a component's named operation and end with
// the component. Nothing here is cancellable except invokes (CancelInvoke) and sequences (by their
// owner being hidden or destroyed, or StopAllSequences).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/object/Object.h"
#include "platform/time/Sequence.h"

namespace engine {

class Component;

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Current();
    static bool HasCurrent();

    void After(float seconds, std::function<void()> call, bool realTime = false);
    void After(float seconds, std::function<void()> call, Ref<Object> owner, bool realTime = false);

    void Invoke(Component* owner, const std::string& name, float delay, float rate /* < 0: once */);
    void CancelInvokes(const Component* owner, const std::string* name /* null: all */);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    void CancelOwner(const Component* owner);

    void StartSequence(Component* owner, Sequence sequence);
    void StopSequences(const Component* owner);
    std::size_t runningSequences() const;
    std::size_t pendingCalls() const { return _game.size() + _real.size(); }

    // Runs what is due at the clock's current time: delayed calls, invokes, then sequences.
    void Run();

  private:
    struct Call {
        std::function<void()> fn;
        Ref<Object> owner;
        bool owned = false;
    };
    struct InvokeEntry {
        Ref<Component> owner;
        const Component* ownerRaw;
        std::string name;
        double due;
        float rate;
        bool cancelled = false;
    };
    struct Running {
        Ref<Component> owner;
        const Component* ownerRaw;
        Sequence::Handle root;
        bool dead = false;
    };
    using Queue = std::multimap<std::pair<double, unsigned long>, Call>;
    void RunQueue(Queue& q, double now, unsigned long limit);
    void RunInvokes();
    void RunSequences();
    // Advances one sequence; returns false when it has finished.
    bool Tick(Sequence::Handle root, bool first);
    static void DestroyChain(Sequence::Handle root);

    Queue _game, _real;
    unsigned long _order = 0;
    std::vector<InvokeEntry> _invokes;
    std::vector<Running> _sequences;
    Scheduler* _previous = nullptr;
};

}  // namespace engine
