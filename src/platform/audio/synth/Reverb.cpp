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
    }
    for (std::size_t i = 0; i < kAllPass.size(); ++i) {
        _allL[i].buffer.assign(kAllPass[i], 0.0f);
        _allR[i].buffer.assign(kAllPass[i] + kSpread, 0.0f);
    }
}

void Reverb::Process(float in, float& left, float& right) { Process(&in, &left, &right, 1); }

void Reverb::Process(const float* in, float* left, float* right, std::size_t n) {
    const float feedback = _settings.roomSize, damp = _settings.damping, keep = 1.0f - damp;
    auto runAllPass = [&](AllPass& a, float* io) {
        float* buf = a.buffer.data();
        const std::size_t size = a.buffer.size();
        std::size_t pos = a.pos, i = 0;
        while (i < n) {
            const std::size_t stretch = std::min(n - i, size - pos);
            for (std::size_t k = 0; k < stretch; ++k) {
                const float b = buf[pos + k];
                buf[pos + k] = io[i + k] + b * 0.5f;
                io[i + k] = b - io[i + k];
            }
            i += stretch;
            pos += stretch;
            if (pos == size) pos = 0;
        }
        a.pos = pos;
    };
    // One set of combs feeds both sides: the left hears their sum, the right the sum with every
    // other comb inverted, which is as wide as a second set at half the cost. The four combs run
    // side by side in one loop: their recursions are independent, so the CPU overlaps them.
    std::array<float*, 4> buf{};
    std::array<std::size_t, 4> size{}, pos{};
    std::array<float, 4> store{};
    for (std::size_t c = 0; c < 4; ++c) {
        buf[c] = _combL[c].buffer.data();
        size[c] = _combL[c].buffer.size();
        pos[c] = _combL[c].pos;
        store[c] = _combL[c].store;
    }
    std::size_t i = 0;
    while (i < n) {
        std::size_t stretch = n - i;
        for (std::size_t c = 0; c < 4; ++c) stretch = std::min(stretch, size[c] - pos[c]);
        float* b0 = buf[0] + pos[0];
        float* b1 = buf[1] + pos[1];
        float* b2 = buf[2] + pos[2];
        float* b3 = buf[3] + pos[3];
        float s0 = store[0], s1 = store[1], s2 = store[2], s3 = store[3];
        for (std::size_t k = 0; k < stretch; ++k) {
            const float x = in[i + k] * 0.1f;
            const float y0 = b0[k], y1 = b1[k], y2 = b2[k], y3 = b3[k];
            s0 = y0 * keep + s0 * damp;
            s1 = y1 * keep + s1 * damp;
            s2 = y2 * keep + s2 * damp;
            s3 = y3 * keep + s3 * damp;
            b0[k] = x + s0 * feedback;
            b1[k] = x + s1 * feedback;
            b2[k] = x + s2 * feedback;
            b3[k] = x + s3 * feedback;
            left[i + k] = (y0 + y2) + (y1 + y3);
            right[i + k] = (y0 + y2) - (y1 + y3);
        }
        store = {s0, s1, s2, s3};
        i += stretch;
        for (std::size_t c = 0; c < 4; ++c) {
            pos[c] += stretch;
            if (pos[c] == size[c]) pos[c] = 0;
        }
    }
    for (std::size_t c = 0; c < 4; ++c) {
        _combL[c].pos = pos[c];
        _combL[c].store = store[c];
    }
    for (std::size_t a = 0; a < kAllPass.size(); ++a) {
        runAllPass(_allL[a], left);
        runAllPass(_allR[a], right);
    }
    const float gain = _settings.wet * 3.0f;
    for (std::size_t i = 0; i < n; ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
}

}  // namespace engine::synth
