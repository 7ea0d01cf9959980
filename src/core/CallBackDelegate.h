#pragma once
// The game's callback types: a callback value is a list of bound operations (a free function, a lambda,
// or a target object with one of its operations) that are called in the order they were combined.
//
// Contract
// - CallBackDelegate::Callback<> takes no arguments; Callback<T>, Callback<T, U>, Callback<T, U, V> take
//   one to three arguments in that order. All return nothing.
// - Combining (`a += b`, `a + b`) appends b's operations after a's. Nothing is deduplicated: the same
//   bound operation combined twice is called twice.
// - Calling an empty callback does nothing.
// - A call walks a copy of the list, so an operation may change or destroy the callback it was called
//   through without affecting the call under way.
// - There is no removal of a single operation.
// - Handlers of scene objects that may be destroyed while the callback lives (a monster subscribed to
//   the bus) are made with Bind(component, &Class::Op) or For(component, lambda): they hold a handle
//   and are skipped once their object is gone.
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object/Object.h"

namespace CallBackDelegate {

template <typename... Args>
class Callback {
  public:
    using Operation = std::function<void(Args...)>;

    Callback() = default;

    // A single bound operation: any callable that accepts the arguments (its result is dropped).
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, Callback> && std::invocable<F&, Args...>) Callback(
        F&& f) {  // NOLINT: implicit on purpose, so a lambda can be passed where a callback is expected
        operations_.emplace_back(std::forward<F>(f));
    }

    // A target object with one of its operations. When the target is a scene object (a component),
    // the callback holds a handle and the call is skipped once the target is destroyed; any other
    // target must outlive the callback.
    template <typename T>
    static Callback Bind(T* target, void (T::*operation)(Args...)) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            engine::Ref<T> handle(target);
            return Callback([handle, operation](Args... args) {
                if (T* live = handle.get()) (live->*operation)(args...);
            });
        } else {
            return Callback([target, operation](Args... args) { (target->*operation)(args...); });
        }
    }

    // Any callable that belongs to a scene object: skipped once `owner` is destroyed. A component that
    // subscribes a lambda capturing `this` passes itself as the owner.
    template <typename F>
    requires std::invocable<F&, Args...>
    static Callback For(engine::Object* owner, F&& f) {
        engine::Ref<engine::Object> handle(owner);
        return Callback([handle, fn = std::forward<F>(f)](Args... args) mutable {
            if (handle) fn(args...);
        });
    }

    Callback& operator+=(const Callback& other) {
        operations_.insert(operations_.end(), other.operations_.begin(), other.operations_.end());
        return *this;
    }
    friend Callback operator+(Callback a, const Callback& b) {
        a += b;
        return a;
    }

    // Calls every operation in order with the same arguments.
    void operator()(Args... args) const {
        if (operations_.empty()) return;
        if (operations_.size() == 1) {
            Operation only = operations_.front();  // copy: the call may replace *this
            only(args...);
            return;
        }
        const std::vector<Operation> snapshot = operations_;
        for (const Operation& op : snapshot) op(args...);
    }

    std::size_t size() const { return operations_.size(); }
    bool empty() const { return operations_.empty(); }
    explicit operator bool() const { return !operations_.empty(); }

  private:
    std::vector<Operation> operations_;
};

}  // namespace CallBackDelegate
