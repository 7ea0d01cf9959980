/*
 * One generator serves every function here, so each draw shifts what later callers get, and
 * replaying a run needs the same seed and the same calls in order. The shape functions retry until
 * a point fits, so they use a varying number of draws.
 */
#include "platform/random/Random.h"

#include <cmath>

namespace engine {
namespace {
// PCG32 (O'Neill): small, fast and the same on every platform and standard library.
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;
    std::uint32_t Next() {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask turns the left shift into 0 when rot is 0; shifting 32 bits would be undefined.
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
    void Seed(std::uint64_t seed) {
        state = 0;
        // The increment must be odd for the generator to reach its full period.
        inc = (seed << 1u) | 1u;
        Next();
        state += seed ^ 0x9e3779b97f4a7c15ULL;
        Next();
    }
};
Pcg32 g_rng;
}  // namespace

void Random::Seed(std::uint64_t seed) { g_rng.Seed(seed); }
std::uint32_t Random::NextUInt() { return g_rng.Next(); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first, since b - a can overflow an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection sampling keeps every value equally likely.
    std::uint64_t limit = (0x100000000ULL / span) * span;
    // For a span of 6 the limit is 4294967292, so the top four draws are retried.
    std::uint64_t r;
    do r = g_rng.Next();
    while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::value() { return static_cast<float>(g_rng.Next() / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * value(); }

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float l = glm::length(p);
        // Near the centre, dividing by the length would be inaccurate or divide by zero.
        if (l > 1e-4f) return p / l;
    }
}

}  // namespace engine
