#pragma once
// A band-limited oscillator: sine, saw, square, triangle and white noise.
//
// Contract
// - Frequency in Hz at 44100 Hz sample rate, changeable between samples (sweeps, vibrato).
// - Output in [-1, 1] (saw and square are PolyBLEP-corrected, so they may overshoot by a few percent).
// - Noise is deterministic for a given seed.
#include <cstdint>

#include "platform/audio/synth/SynthRandom.h"
#include "platform/audio/synth/Wavetable.h"

namespace engine::synth {

enum class Waveform { Sine, Saw, Square, Triangle, Noise };

inline constexpr float kSampleRate = 44100.0f;
inline constexpr float kSampleTime = 1.0f / kSampleRate;

class Oscillator {
  public:
    explicit Oscillator(Waveform wave, float frequency = 440.0f, std::uint32_t seed = 1, float phase = 0.0f)
        : _wave(wave), _phase(phase), _step(frequency * kSampleTime), _noise(seed) {}

    void SetFrequency(float hz) { _step = hz * kSampleTime; }
    // Pulse width of the square, in (0, 1).
    void SetPulseWidth(float width) { _width = width; }

    float Next() {
        float out = 0.0f;
        const float t = _phase;
        switch (_wave) {
            case Waveform::Sine:
                out = _sine->At(t);
                break;
            case Waveform::Saw:
                out = 2.0f * t - 1.0f - Blep(t);
                break;
            case Waveform::Square: {
                out = t < _width ? 1.0f : -1.0f;
                out += Blep(t);
                float t2 = t - _width;
                if (t2 < 0.0f) t2 += 1.0f;
                out -= Blep(t2);
                break;
            }
            case Waveform::Triangle:
                out = t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
                break;
            case Waveform::Noise:
                out = _noise.Bipolar();
                break;
        }
        _phase += _step;
        if (_phase >= 1.0f) _phase -= 1.0f;
        if (_phase < 0.0f) _phase += 1.0f;
        return out;
    }

  private:
    // PolyBLEP: smooths the jump at the wrap of the phase so the saw and square do not alias harshly.
    float Blep(float t) const {
        const float dt = _step;
        if (dt <= 0.0f) return 0.0f;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

    Waveform _wave;
    float _phase;
    float _step;
    float _width = 0.5f;
    SynthRandom _noise;
    const Wavetable* _sine = &Wavetable::Sine();
};

}  // namespace engine::synth
