#pragma once
// A value gliding exponentially from `from` to `to` over `frames` samples (pitch sweeps, filter
// sweeps), advanced one sample at a time; it holds `to` once the glide is over.
//
// Contract: from and to > 0 (Hz or any other positive unit); frames 0 jumps straight to `to`.
#include <cmath>
#include <cstddef>

namespace engine::synth {

class Sweep {
  public:
    Sweep(float from, float to, std::size_t frames)
        : _value(frames ? from : to),
          _to(to),
          _step(frames ? std::pow(to / from, 1.0f / static_cast<float>(frames)) : 1.0f),
          _left(frames) {}

    // The current value, then one sample on.
    float Next() {
        const float v = _value;
        if (_left > 0) {
            _value *= _step;
            if (--_left == 0) _value = _to;
        }
        return v;
    }

  private:
    float _value;
    float _to;
    float _step;
    std::size_t _left;
};

}  // namespace engine::synth
