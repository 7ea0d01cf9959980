#pragma once
// The synthesiser's own small random source (xorshift32): the same seed gives the same sound on every
// machine, independent of the game's random source.
#include <cstdint>

namespace engine::synth {

class SynthRandom {
  public:
    explicit SynthRandom(std::uint32_t seed) : _state(Mix(seed)) {}

    std::uint32_t Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float Bipolar() { return Unit() * 2.0f - 1.0f; }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

    // Spreads a seed so that neighbouring seeds give unrelated streams (and 0 is usable).
    static std::uint32_t Mix(std::uint32_t x) {
        x += 0x9e3779b9u;
        x ^= x >> 16;
        x *= 0x85ebca6bu;
        x ^= x >> 13;
        x *= 0xc2b2ae35u;
        x ^= x >> 16;
        return x ? x : 0x6d2b79f5u;
    }

  private:
    std::uint32_t _state;
};

}  // namespace engine::synth
