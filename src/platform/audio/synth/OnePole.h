#pragma once
// One-pole low-pass and high-pass filter (6 dB per octave): cheap tone shaping and smoothing.
#include <cmath>
#include <numbers>

#include "platform/audio/synth/Oscillator.h"

namespace engine::synth {

class OnePole {
  public:
    explicit OnePole(float cutoffHz = 1000.0f) { SetCutoff(cutoffHz); }

    void SetCutoff(float hz) {
        hz = std::fmax(1.0f, std::fmin(hz, kSampleRate * 0.49f));
        _a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz * kSampleTime);
    }
    float LowPass(float x) { return _z += _a * (x - _z); }
    float HighPass(float x) { return x - LowPass(x); }

  private:
    float _a = 1.0f;
    float _z = 0.0f;
};

}  // namespace engine::synth
