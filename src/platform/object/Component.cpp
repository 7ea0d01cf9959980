/*
 * Implements the parts of a component that need its object, the World or the Scheduler. Enabling
 * and disabling go through the World, which runs the hooks, while delayed calls and sequences are
 * handed to the Scheduler with this component as their owner. Named operations are kept here in a
 * small list that CallOperation searches.
 */
#include "platform/object/Component.h"

#include "platform/object/GameObject.h"
#include "platform/object/Guard.h"
#include "platform/object/World.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Sequence.h"

namespace engine {

Component::~Component() {
    // A component may be destroyed when no World or Scheduler is current any more, so both are
    // checked before it is taken off their books.
    if (World::HasCurrent()) World::Current().Unlist(*this);
    if (Scheduler::HasCurrent()) Scheduler::Current().CancelOwner(this);
}

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is stored even when no hook can run now: on an inactive object, only the wish is
    // recorded.
    if (!_gameObject || _destroyRequested || !_gameObject->activeInHierarchy()) return;
    World& w = World::Current();
    if (enabled)
        w.AwakeAndEnable(*this);
    else
        w.Disable(*this);
}

// Reports whether the component is between OnEnable and OnDisable, not a fresh combination of the
// enabled flag and the object's state.
bool Component::isActiveAndEnabled() const { return _live; }

void Component::RegisterOperation(std::string name, std::function<void()> op) {
    for (auto& o : _operations)
        if (o.name == name) {
            o.plain = std::move(op);
            // Clearing the other form keeps one callable per name; CallOperation tries
            // withArgument first, so a stale one would win over the new operation.
            o.withArgument = nullptr;
            return;
        }
    _operations.push_back({std::move(name), std::move(op), nullptr});
}

void Component::RegisterOperation(std::string name, std::function<void(const std::string&)> op) {
    for (auto& o : _operations)
        if (o.name == name) {
            o.withArgument = std::move(op);
            o.plain = nullptr;
            return;
        }
    _operations.push_back({std::move(name), nullptr, std::move(op)});
}

bool Component::CallOperation(std::string_view name, const std::string* argument) {
    for (auto& o : _operations) {
        if (o.name != name) continue;
        // Copy first: the operation may register operations or destroy this component.
        if (o.withArgument) {
            auto fn = o.withArgument;
            // An operation that takes an argument gets an empty string when the caller gave none;
            // a plain one ignores any argument.
            std::string arg = argument ? *argument : std::string();
            Guarded(o.name.c_str(), this, [&] { fn(arg); });
        } else if (o.plain) {
            auto fn = o.plain;
            Guarded(o.name.c_str(), this, [&] { fn(); });
        }
        return true;
    }
    return false;
}

void Component::Invoke(const std::string& name, float delay) {
    // The -1 takes the place of the repeat rate that InvokeRepeating passes, as this call is to
    // run once.
    Scheduler::Current().Invoke(this, name, delay, -1);
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate) {
    Scheduler::Current().Invoke(this, name, delay, rate);
}

void Component::CancelInvoke() { Scheduler::Current().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { Scheduler::Current().CancelInvokes(this, &name); }
bool Component::IsInvoking(const std::string& name) const {
    return Scheduler::Current().IsInvoking(this, name);
}

void Component::StartSequence(Sequence sequence) {
    if (!_gameObject || !_gameObject->activeInHierarchy()) return;  // as a hidden object cannot run one
    Scheduler::Current().StartSequence(this, std::move(sequence));
}

void Component::StopAllSequences() {
    if (Scheduler::HasCurrent()) Scheduler::Current().StopSequences(this);
}

}  // namespace engine
