#pragma once
// An action with an identity, for the bridge's one-shot timers: two actions are the same when they
// name the same target and the same operation (or the same free function, or the same key). The
// timer table holds each identity at most once.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

class TimeOutAction {
  public:
    TimeOutAction() = default;

    // A target object with one of its operations. The caller keeps the target alive until the timer
    // fires (components register operations of their own that tolerate a late call).
    template <class T>
    TimeOutAction(T* target, void (T::*operation)())
        : _identity(std::make_shared<Member<T>>(target, operation)),
          _run([target, operation] { (target->*operation)(); }) {}

    // A free function.
    TimeOutAction(void (*function)())  // NOLINT: implicit, like a bound operation
        : _identity(std::make_shared<Free>(function)), _run(function) {}

    // Any callable, identified by `key` (the same key means the same action).
    TimeOutAction(std::string key, std::function<void()> run)
        : _identity(std::make_shared<Keyed>(std::move(key))), _run(std::move(run)) {}

    void operator()() const {
        if (_run) _run();
    }
    explicit operator bool() const { return static_cast<bool>(_run); }

    bool SameAs(const TimeOutAction& other) const {
        if (!_identity || !other._identity) return false;
        return _identity->Equals(*other._identity);
    }

  private:
    struct Identity {
        virtual ~Identity() = default;
        virtual bool Equals(const Identity& other) const = 0;
    };
    template <class T>
    struct Member final : Identity {
        Member(T* t, void (T::*op)()) : target(t), operation(op) {}
        T* target;
        void (T::*operation)();
        bool Equals(const Identity& other) const override {
            auto* o = dynamic_cast<const Member*>(&other);
            return o && o->target == target && o->operation == operation;
        }
    };
    struct Free final : Identity {
        explicit Free(void (*f)()) : function(f) {}
        void (*function)();
        bool Equals(const Identity& other) const override {
            auto* o = dynamic_cast<const Free*>(&other);
            return o && o->function == function;
        }
    };
    struct Keyed final : Identity {
        explicit Keyed(std::string k) : key(std::move(k)) {}
        std::string key;
        bool Equals(const Identity& other) const override {
            auto* o = dynamic_cast<const Keyed*>(&other);
            return o && o->key == key;
        }
    };
    std::shared_ptr<const Identity> _identity;
    std::function<void()> _run;
};
