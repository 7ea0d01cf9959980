#pragma once
// A small stereo room: four damped comb filters shared by both sides and two all-pass filters a side
// (the Schroeder and Moorer design), with different all-pass lengths left and right for width.
//
// Contract: mono in, stereo out (the wet signal only; the caller adds the dry). roomSize in [0, 0.98]
// sets the feedback (longer tail), damping in [0, 1] darkens the tail.
#include <array>
#include <vector>

namespace engine::synth {

struct ReverbSettings {
    float roomSize = 0.82f;
    float damping = 0.3f;
    float wet = 0.3f;
};

class Reverb {
  public:
    explicit Reverb(ReverbSettings settings = {});

    void Process(float in, float& left, float& right);
    // The same for a block of `n` samples; `left` and `right` receive the wet signal (overwritten).
    // Faster: each delay line runs through the block on its own.
    void Process(const float* in, float* left, float* right, std::size_t n);

  private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t pos = 0;
        float store = 0.0f;
        float Process(float x, float feedback, float damp) {
            const float y = buffer[pos];
            store = y * (1.0f - damp) + store * damp;
            buffer[pos] = x + store * feedback;
            if (++pos == buffer.size()) pos = 0;
            return y;
        }
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t pos = 0;
        float Process(float x) {
            const float b = buffer[pos];
            buffer[pos] = x + b * 0.5f;
            if (++pos == buffer.size()) pos = 0;
            return b - x;
        }
    };

    ReverbSettings _settings;
    std::array<Comb, 4> _combL;
    std::array<AllPass, 2> _allL, _allR;
};

}  // namespace engine::synth
