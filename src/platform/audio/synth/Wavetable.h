#pragma once
// Single-cycle tables read with linear interpolation: a sine and harmonic mixes for the instruments.
// Far cheaper than std::sin per sample, which keeps start-up generation fast.
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine::synth {

class Wavetable {
  public:
    static constexpr std::size_t kSize = 2048;

    // A sum of harmonics: amplitudes[k] is the level of harmonic k + 1. The table is normalised to a
    // peak of 1.
    explicit Wavetable(std::initializer_list<float> amplitudes);
    explicit Wavetable(const std::vector<float>& amplitudes);

    // `phase` in cycles; any real value (only its fraction counts).
    float At(float phase) const {
        // floor() by hand: the library call is slow on plain x86-64.
        float whole = static_cast<float>(static_cast<int>(phase));
        if (whole > phase) whole -= 1.0f;
        const float p = (phase - whole) * static_cast<float>(kSize);
        const auto i = static_cast<std::size_t>(p);
        if (i >= kSize) return _table[0];  // a fraction that rounded up to 1
        const float f = p - static_cast<float>(i);
        return _table[i] + f * (_table[i + 1] - _table[i]);
    }

    // The shared pure sine.
    static const Wavetable& Sine();

  private:
    std::array<float, kSize + 1> _table{};
};

// sin(2 pi phase) from the shared table.
inline float TableSin(float phase) { return Wavetable::Sine().At(phase); }

}  // namespace engine::synth
