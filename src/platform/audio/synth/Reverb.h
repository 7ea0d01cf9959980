#pragma once
// A small stereo room: four damped comb filters and two all-pass filters a side (the Schroeder and
// Moorer design), with slightly different lengths left and right for width.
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
    std::array<Comb, 4> _combL, _combR;
    std::array<AllPass, 2> _allL, _allR;
};

}  // namespace engine::synth
