#pragma once
// A clock for time limits read on a clock of one's own, that moves only when the test moves it. A test's
// server moves it as it answers ("this answer comes 11 s after the request"), so a limit is met or
// missed the same way however busy the machine is, and without waiting the limit out.
#include <atomic>
#include <functional>
#include <memory>

class ManualClock {
  public:
    // What the code under test reads; it follows this clock (and its copies).
    std::function<double()> Reader() const {
        auto now = _now;
        return [now] { return now->load(); };
    }
    void Advance(double seconds) const {
        double was = _now->load();
        while (!_now->compare_exchange_weak(was, was + seconds)) {
        }
    }

  private:
    std::shared_ptr<std::atomic<double>> _now = std::make_shared<std::atomic<double>>(0.0);
};
