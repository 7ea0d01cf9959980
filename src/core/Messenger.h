#pragma once
// The game's named-event bus.
//
// Contract
// - One callback list per event name (compared exactly, case-sensitive). All handlers of one name have
//   one signature (zero to three arguments of exact types) for as long as the name has handlers.
// - AddListener appends a handler. Adding a handler whose signature differs from the handlers already
//   on that name throws ListenerException; the existing handlers stay as they were.
// - Broadcast calls every handler of the name synchronously, in the order they were added, and returns
//   after the last one. No handlers, or handlers of another signature: nothing happens, no error.
// - The argument types are always written out: Broadcast<float>("UpdatePlayerExp", 12.0f) reaches
//   Callback<float> handlers only (Broadcast<int> of the same name would be silently ignored), and
//   AddListener<bool>("CanEat", [](bool) {...}) adds a Callback<bool> handler.
// - A handler may broadcast (re-entrantly) and may add handlers; a handler added to the name being
//   broadcast is first called by the next broadcast. ClearAllDelegate from inside a handler is safe: the
//   broadcast under way still finishes its own list.
// - There is no removal of a single handler; ClearAllDelegate forgets every name and every handler. The
//   table lives for the whole run and is not tied to a scene.
// - Main thread only; nothing is locked.
// - Tracing: while a tracer is set, every Broadcast first hands it the event's name and its arguments
//   written out ("3", "2.5", "true", "\"text\"", "(1, 2, 3)", or the type's name for other kinds),
//   whether or not anybody listens. Without a tracer nothing is written out.
#include <cstddef>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/CallBackDelegate.h"

// Raised to the caller of AddListener when the handler's signature differs from the event's.
class ListenerException : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class Messenger {
  public:
    Messenger() = delete;

    template <typename... Args>
    static void AddListener(std::string_view eventType,
                            std::type_identity_t<CallBackDelegate::Callback<Args...>> handler);

    template <typename... Args>
    static void Broadcast(std::string_view eventType, std::type_identity_t<Args>... args);

    static void ClearAllDelegate();

    using Tracer = std::function<void(std::string_view eventType, const std::vector<std::string>& args)>;
    // Sets (or, with an empty function, removes) the tracer of every broadcast.
    static void SetTracer(Tracer tracer);
    static bool tracing() { return static_cast<bool>(tracer()); }

    // For tests and the console: whether the name has an entry, and how many handlers it holds.
    static bool HasEvent(std::string_view eventType);
    static std::size_t ListenerCount(std::string_view eventType);

  private:
    struct ListBase {
        virtual ~ListBase() = default;
        virtual std::size_t Count() const = 0;
        virtual const char* Signature() const = 0;
    };
    template <typename... Args>
    struct List final : ListBase {
        CallBackDelegate::Callback<Args...> callbacks;
        std::size_t Count() const override { return callbacks.size(); }
        const char* Signature() const override { return typeid(CallBackDelegate::Callback<Args...>).name(); }
    };
    using Table = std::map<std::string, std::unique_ptr<ListBase>, std::less<>>;

    static Table& eventTable();
    static Tracer& tracer();
    template <typename T>
    static std::string TraceArg(const T& value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, bool>)
            return value ? "true" : "false";
        else if constexpr (std::is_arithmetic_v<V>) {
            std::ostringstream o;
            o << value;
            return o.str();
        } else if constexpr (std::is_convertible_v<V, std::string_view>)
            return "\"" + std::string(value) + "\"";
        else if constexpr (std::is_same_v<V, glm::vec3>) {
            std::ostringstream o;
            o << "(" << value.x << ", " << value.y << ", " << value.z << ")";
            return o.str();
        } else
            return typeid(V).name();
    }
    // Makes sure the name has an entry (an empty list when new) and returns it.
    static std::unique_ptr<ListBase>& OnListenerAdding(std::string_view eventType);
    [[noreturn]] static void ThrowInvalidType(std::string_view eventType, const ListBase& existing,
                                              const char* adding);
};

template <typename... Args>
void Messenger::AddListener(std::string_view eventType,
                            std::type_identity_t<CallBackDelegate::Callback<Args...>> handler) {
    std::unique_ptr<ListBase>& entry = OnListenerAdding(eventType);
    auto* list = dynamic_cast<List<Args...>*>(entry.get());
    if (!list) {
        if (entry && entry->Count() > 0)
            ThrowInvalidType(eventType, *entry, typeid(CallBackDelegate::Callback<Args...>).name());
        // An empty list takes the signature of its first handler.
        auto fresh = std::make_unique<List<Args...>>();
        list = fresh.get();
        entry = std::move(fresh);
    }
    list->callbacks += handler;
}

template <typename... Args>
void Messenger::Broadcast(std::string_view eventType, std::type_identity_t<Args>... args) {
    if (const Tracer& trace = tracer()) trace(eventType, std::vector<std::string>{TraceArg(args)...});
    Table& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end() || !it->second) return;
    auto* list = dynamic_cast<List<Args...>*>(it->second.get());
    if (!list || list->callbacks.empty()) return;
    // A copy: handlers may add to this name or clear the table while we walk it.
    const CallBackDelegate::Callback<Args...> snapshot = list->callbacks;
    snapshot(args...);
}
