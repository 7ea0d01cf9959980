#pragma once
// Timed sequences: coroutines that wait game seconds, real seconds, frames or a condition.
//
//   engine::Sequence Blink(Ref<GameObject> go) {
//       for (int i = 0; i < 3; ++i) { go->SetActive(false); co_await WaitForSeconds(0.2f); ... }
//   }
//   component->StartSequence(Blink(...));
//
// A sequence runs at once up to its first wait; afterwards it resumes in the frame phase after the
// Updates. Every wait lasts at least until the next frame. `co_await Other(...)` runs a nested
// sequence to its end. A sequence is stopped (its frame destroyed, no further code runs) when the
// object of the component that started it is hidden or destroyed.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;
    enum class Wait { None, GameTime, RealTime, Frames, Until, Child };

    struct promise_type {
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        Wait wait = Wait::None;
        bool started = false;
        double until = 0;
        long frame = 0;
        long suspendedFrame = -1;  // the frame of its latest wait: no wait ends in that frame
        std::function<bool()> condition;
        Handle child{};
        Handle parent{};
        std::exception_ptr exception;
    };

    Sequence() = default;
    explicit Sequence(Handle h) : _h(h) {}
    Sequence(Sequence&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Sequence() {
        if (_h) _h.destroy();
    }
    Handle Release() { return std::exchange(_h, {}); }
    bool valid() const { return static_cast<bool>(_h); }

    // Awaiting a sequence runs it as a nested step.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept {
            child.promise().parent = parent;
            parent.promise().child = child;
            parent.promise().wait = Wait::Child;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

  private:
    Handle _h{};
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Waits `frames` frames (1 = the next frame).
struct WaitFrames {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitFrames NextFrame() { return WaitFrames{1}; }
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = Sequence::Wait::Until;
        h.promise().condition = condition;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
