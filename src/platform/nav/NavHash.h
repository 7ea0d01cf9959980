#pragma once
// Inside the nav module only: a fast 64-bit hash for cache keys and cache-file checksums (not for
// security; it only has to notice changed input and damaged files).
#include <cstddef>
#include <cstdint>

namespace engine {

class NavHasher {
  public:
    explicit NavHasher(std::uint64_t seed = 0x9E3779B97F4A7C15ull) : _state(seed) {}
    void Add(const void* data, std::size_t size);
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof(T));
    }
    std::uint64_t Finish() const;

  private:
    std::uint64_t _state;
    std::uint64_t _length = 0;
};

}  // namespace engine
