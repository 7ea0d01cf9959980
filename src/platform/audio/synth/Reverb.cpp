#include "platform/audio/synth/Reverb.h"

#include <algorithm>

namespace engine::synth {

namespace {

// Mutually prime lengths in samples at 44100 Hz, so the echoes do not pile up into a pitch.
constexpr std::array<std::size_t, 4> kComb = {1116, 1277, 1422, 1557};
constexpr std::array<std::size_t, 2> kAllPass = {556, 341};
constexpr std::size_t kSpread = 23;

}  // namespace

Reverb::Reverb(ReverbSettings settings) : _settings(settings) {
    _settings.roomSize = std::clamp(_settings.roomSize, 0.0f, 0.98f);
    _settings.damping = std::clamp(_settings.damping, 0.0f, 1.0f);
    for (std::size_t i = 0; i < kComb.size(); ++i) {
        _combL[i].buffer.assign(kComb[i], 0.0f);
        _combR[i].buffer.assign(kComb[i] + kSpread, 0.0f);
    }
    for (std::size_t i = 0; i < kAllPass.size(); ++i) {
        _allL[i].buffer.assign(kAllPass[i], 0.0f);
        _allR[i].buffer.assign(kAllPass[i] + kSpread, 0.0f);
    }
}

void Reverb::Process(float in, float& left, float& right) {
    const float x = in * 0.1f;  // the combs sum four loud copies
    float l = 0.0f, r = 0.0f;
    for (std::size_t i = 0; i < kComb.size(); ++i) {
        l += _combL[i].Process(x, _settings.roomSize, _settings.damping);
        r += _combR[i].Process(x, _settings.roomSize, _settings.damping);
    }
    for (std::size_t i = 0; i < kAllPass.size(); ++i) {
        l = _allL[i].Process(l);
        r = _allR[i].Process(r);
    }
    left = l * _settings.wet * 3.0f;
    right = r * _settings.wet * 3.0f;
}

}  // namespace engine::synth
