/*
 * Turns a filter shape, frequency, q and gain into the five coefficients that Process applies to
 * each sample. Set works in double and divides by a0 at the end, so the per-sample code needs no
 * division. It leaves _z1 and _z2 alone, which lets a sweep call it in the middle of a sound.
 */
#include "platform/audio/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/synth/Oscillator.h"

namespace engine::synth {

void Biquad::Set(BiquadType type, float hz, float q, float gainDb) {
    // At most 0.45 of the sample rate keeps w below pi, so sin(w) and alpha stay positive.
    hz = std::clamp(hz, 10.0f, kSampleRate * 0.45f);
    q = std::max(q, 0.05f);
    const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    // The divisor is 40 rather than 20 because Peak multiplies by A above and divides by it below,
    // so the centre gain is A squared: 20 dB gives A = 3.16 and a gain of 10.
    const double A = std::pow(10.0, gainDb / 40.0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case BiquadType::LowPass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case BiquadType::HighPass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case BiquadType::BandPass:  // peak gain 1 at the centre
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case BiquadType::Notch:
            b0 = 1;
            b1 = -2 * cw;
            b2 = 1;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case BiquadType::Peak:
            b0 = 1 + alpha * A;
            b1 = -2 * cw;
            b2 = 1 - alpha * A;
            a0 = 1 + alpha / A;
            a1 = -2 * cw;
            a2 = 1 - alpha / A;
            break;
    }
    _b0 = static_cast<float>(b0 / a0);
    _b1 = static_cast<float>(b1 / a0);
    _b2 = static_cast<float>(b2 / a0);
    _a1 = static_cast<float>(a1 / a0);
    _a2 = static_cast<float>(a2 / a0);
}

}  // namespace engine::synth
