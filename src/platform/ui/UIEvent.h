#pragma once
// A list of listeners a widget calls (a button's onClick, a slider's onValueChanged). Listeners run in
// the order added. A listener added with an owner is skipped once the owner is destroyed.
#include <functional>
#include <vector>

#include "platform/object/Object.h"

namespace engine {

template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener fn) { _listeners.push_back({std::move(fn), {}, false}); }
    void AddListener(Ref<Object> owner, Listener fn) { _listeners.push_back({std::move(fn), owner, true}); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t listenerCount() const { return _listeners.size(); }
    void Invoke(Args... args) {
        // A listener may add or remove listeners; this call runs those present when it began.
        const auto snapshot = _listeners;
        for (const Entry& e : snapshot)
            if (!e.owned || e.owner) e.fn(args...);
    }

  private:
    struct Entry {
        Listener fn;
        Ref<Object> owner;
        bool owned;
    };
    std::vector<Entry> _listeners;
};

}  // namespace engine
