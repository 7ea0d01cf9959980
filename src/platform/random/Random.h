#pragma once
// The game's one source of randomness, seedable so a run can be replayed exactly (--seed).
//
// Range(int a, int b): a whole number in [a, b); never b. When b <= a it returns a.
// Range(float a, float b): a real in [a, b]; either end may come out.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class Random {
  public:
    static void Seed(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static glm::vec2 insideUnitCircle();
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
    static std::uint32_t NextUInt();
};

}  // namespace engine
