#pragma once
// A feedback delay line (echo) with a low-pass in the loop, so each repeat is a little darker.
//
// Contract: time in seconds (at least one sample), feedback in [0, 0.95], tone = loop cutoff in Hz.
// Process returns the delayed signal only.
#include <vector>

#include "platform/audio/synth/OnePole.h"

namespace engine::synth {

class Delay {
  public:
    Delay(float seconds, float feedback, float toneHz = 4000.0f);

    float Process(float x) {
        const float y = _buffer[_pos];
        _buffer[_pos] = x + _tone.LowPass(y) * _feedback;
        if (++_pos == _buffer.size()) _pos = 0;
        return y;
    }

  private:
    std::vector<float> _buffer;
    std::size_t _pos = 0;
    float _feedback;
    OnePole _tone;
};

}  // namespace engine::synth
