#pragma once
// While alive, the calling thread treats tiny (denormal) floats as zero. Decaying envelopes, filters
// and room echoes otherwise crawl through the denormal range, where x86 arithmetic is many times
// slower. The previous mode is restored on destruction. A no-op where the CPU has no such mode.
#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace engine::synth {

class FlushDenormals {
  public:
#if defined(__SSE__) || defined(__x86_64__)
    FlushDenormals() : _saved(_mm_getcsr()) {
        _mm_setcsr(_saved | 0x8040);
    }  // flush-to-zero, denormals-are-zero
    ~FlushDenormals() { _mm_setcsr(_saved); }

  private:
    unsigned int _saved;
#else
    FlushDenormals() = default;
#endif
  public:
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;
};

}  // namespace engine::synth
