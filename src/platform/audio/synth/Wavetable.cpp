/*
 * Fills a one-cycle table by summing sine harmonics, scales it to a peak of 1, and keeps one
 * shared sine built on first use.
 */
#include "platform/audio/synth/Wavetable.h"

#include <algorithm>
#include <numbers>

namespace engine::synth {

Wavetable::Wavetable(std::initializer_list<float> amplitudes) : Wavetable(std::vector<float>(amplitudes)) {}

Wavetable::Wavetable(const std::vector<float>& amplitudes) {
    float peak = 0.0f;
    for (std::size_t i = 0; i < kSize; ++i) {
        double v = 0.0;
        for (std::size_t k = 0; k < amplitudes.size(); ++k) {
            v += amplitudes[k] * std::sin(2.0 * std::numbers::pi * static_cast<double>((k + 1) * i) / kSize);
        }
        _table[i] = static_cast<float>(v);
        peak = std::max(peak, std::fabs(_table[i]));
    }
    if (peak > 0.0f) {
        for (std::size_t i = 0; i < kSize; ++i) _table[i] /= peak;
    }
    // At reads entry i + 1 when interpolating, so the last interval needs this copy of the first
    // entry.
    _table[kSize] = _table[0];
}

const Wavetable& Wavetable::Sine() {
    static const Wavetable sine({1.0f});
    return sine;
}

}  // namespace engine::synth
