#pragma once
// ADSR envelope, advanced one sample at a time.
//
// Contract
// - Times in seconds; sustain is a level in [0, 1]. Attack rises linearly from 0 to 1; decay and
//   release fall exponentially (they reach about -60 dB after their time), which sounds natural.
// - The envelope starts at 0 and, after NoteOff, ends exactly at 0 (done() becomes true).
#include <algorithm>
#include <cmath>

#include "platform/audio/synth/Oscillator.h"

namespace engine::synth {

struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;
};

class Envelope {
  public:
    explicit Envelope(Adsr a)
        : _adsr(a),
          _attackStep(a.attack > 0.0f ? kSampleTime / a.attack : 1.0f),
          _decayCoef(Coef(a.decay)),
          _releaseCoef(Coef(a.release)) {}

    void NoteOff() {
        if (_stage != Stage::Done) _stage = Stage::Release;
    }

    float Next() {
        switch (_stage) {
            case Stage::Attack:
                _level += _attackStep;
                if (_level >= 1.0f) {
                    _level = 1.0f;
                    _stage = Stage::Decay;
                }
                break;
            case Stage::Decay:
                _level = _adsr.sustain + (_level - _adsr.sustain) * _decayCoef;
                break;
            case Stage::Release:
                _level *= _releaseCoef;
                if (_level < 1e-4f) {
                    _level = 0.0f;
                    _stage = Stage::Done;
                }
                break;
            case Stage::Done:
                _level = 0.0f;
                break;
        }
        return _level;
    }

    float level() const { return _level; }
    bool done() const { return _stage == Stage::Done; }

  private:
    enum class Stage { Attack, Decay, Release, Done };

    // Per-sample factor that takes a level to 1/1000 of itself in `seconds`.
    static float Coef(float seconds) {
        return seconds > 0.0f ? std::exp(std::log(0.001f) / (seconds * kSampleRate)) : 0.0f;
    }

    Adsr _adsr;
    float _attackStep;
    float _decayCoef;
    float _releaseCoef;
    float _level = 0.0f;
    Stage _stage = Stage::Attack;
};

// A percussive envelope: linear attack, then an exponential fall to -60 dB over `decay` seconds.
class Decay {
  public:
    Decay(float attack, float decay)
        : _attackStep(attack > 0.0f ? kSampleTime / attack : 1.0f),
          _coef(std::exp(std::log(0.001f) / (std::max(decay, 1e-4f) * kSampleRate))) {}

    float Next() {
        if (_rising) {
            _level += _attackStep;
            if (_level >= 1.0f) {
                _level = 1.0f;
                _rising = false;
            }
        } else {
            _level *= _coef;
        }
        return _level;
    }

    float level() const { return _level; }
    // Fallen below -60 dB: what follows is lost under anything else playing.
    bool silent() const { return !_rising && _level < 1e-3f; }

  private:
    float _attackStep;
    float _coef;
    float _level = 0.0f;
    bool _rising = true;
};

}  // namespace engine::synth
