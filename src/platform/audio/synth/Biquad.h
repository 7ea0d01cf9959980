#pragma once
// Second-order filter (the usual audio cookbook shapes), transposed direct form II.
//
// Contract: cutoff / centre in Hz (clamped below Nyquist), q > 0, gain in dB for Peak. Coefficients can
// be changed between samples (filter sweeps); the state is kept.
namespace engine::synth {

enum class BiquadType { LowPass, HighPass, BandPass, Notch, Peak };

class Biquad {
  public:
    Biquad() = default;
    Biquad(BiquadType type, float hz, float q = 0.707f, float gainDb = 0.0f) { Set(type, hz, q, gainDb); }

    void Set(BiquadType type, float hz, float q = 0.707f, float gainDb = 0.0f);

    float Process(float x) {
        const float y = _b0 * x + _z1;
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return y;
    }

  private:
    float _b0 = 1.0f, _b1 = 0.0f, _b2 = 0.0f, _a1 = 0.0f, _a2 = 0.0f;
    float _z1 = 0.0f, _z2 = 0.0f;
};

}  // namespace engine::synth
