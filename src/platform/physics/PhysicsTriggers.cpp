// Trigger pairs: which trigger pairs touch after a step, and their enter, stay and leave notices.
#include <algorithm>
#include <iterator>

#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

// The stable partition keeps the remaining pairs sorted, which the binary searches and set
// operations on touching depend on. Pairs whose Enter has not been delivered (entered is false)
// are dropped here and owe no Exit.
void PhysicsWorld::Impl::QueueExits(ColliderId id) {
    auto it = std::stable_partition(touching.begin(), touching.end(),
                                    [&](const Pair& p) { return !p.Involves(id); });
    std::copy_if(it, touching.end(), std::back_inserter(pendingExits),
                 [](const Pair& p) { return p.entered; });
    touching.erase(it, touching.end());
}

Pair PhysicsWorld::Impl::MakePair(std::uint32_t i, std::uint32_t j) const {
    // Slots are reused, so age is decided by serial: a collider recreated in slot 0 comes second
    // to an older one in slot 5.
    if (records[j].serial < records[i].serial) std::swap(i, j);
    return {records[i].serial, records[j].serial, IdOf(i), IdOf(j)};
}

std::vector<Pair> PhysicsWorld::Impl::CollectTouching() {
    std::vector<Pair> now;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getInternalManifoldPointer()[i];
        const Record* a = Get(m->getBody0());
        const Record* b = Get(m->getBody1());
        if (!a || !b || (!a->desc.isTrigger && !b->desc.isTrigger)) continue;
        bool touch = false;
        // Bullet keeps a manifold while shapes are merely close, so at least one contact point
        // within kTouch is needed to count as touching.
        for (int c = 0; c < m->getNumContacts() && !touch; ++c)
            touch = m->getContactPoint(c).getDistance() <= kTouch;
        if (touch) now.push_back(MakePair(m->getBody0()->getUserIndex(), m->getBody1()->getUserIndex()));
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    return now;
}

void PhysicsWorld::Impl::Deliver(const std::vector<std::pair<TriggerPhase, Pair>>& events) {
    for (const auto& [phase, p] : events) {
        Record* a = Get(p.a);
        Record* b = Get(p.b);
        if (!a || !b) continue;
        if (phase != TriggerPhase::Exit) {
            // Looked up afresh for each event, because an earlier callback may have removed the
            // pair. Exits skip this, as their pairs have already left touching.
            auto it = std::lower_bound(touching.begin(), touching.end(), p);
            if (it == touching.end() || !(*it == p)) continue;
            // Set before the sink runs, so that if the callback destroys one of the two, Destroy
            // still sends the Exit.
            if (phase == TriggerPhase::Enter) it->entered = true;
        }
        if (sink) sink(TriggerEvent{phase, p.a, p.b, a->desc.owner, b->desc.owner});
    }
}

void PhysicsWorld::NotifyTriggers() {
    Impl& w = *_impl;
    std::vector<Pair> now = w.CollectTouching();
    std::vector<std::pair<TriggerPhase, Pair>> events;
    events.reserve(w.pendingExits.size() + now.size() + 8);
    for (const Pair& p : w.pendingExits) events.push_back({TriggerPhase::Exit, p});
    // Emptied before delivery, so Exits queued by callbacks wait for the next call.
    w.pendingExits.clear();
    std::vector<Pair> gone, fresh, kept;
    // With touching {A, B} and now {B, C}, gone is {A}, fresh {C} and kept {B}. Both inputs must
    // be sorted.
    std::set_difference(w.touching.begin(), w.touching.end(), now.begin(), now.end(),
                        std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), w.touching.begin(), w.touching.end(),
                        std::back_inserter(fresh));
    std::set_intersection(now.begin(), now.end(), w.touching.begin(), w.touching.end(),
                          std::back_inserter(kept));
    for (const Pair& p : gone) events.push_back({TriggerPhase::Exit, p});
    for (const Pair& p : fresh) events.push_back({TriggerPhase::Enter, p});
    for (const Pair& p : kept) events.push_back({TriggerPhase::Stay, p});
    for (Pair& p : now) p.entered = !std::binary_search(fresh.begin(), fresh.end(), p);
    // Must be replaced before Deliver, which looks up Enter and Stay pairs in touching.
    w.touching = std::move(now);
    w.Deliver(events);
}

}  // namespace engine
