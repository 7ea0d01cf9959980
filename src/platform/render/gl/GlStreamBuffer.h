#pragma once
// Per-frame vertex data (instance matrices, particle and shadow quads) written into buffers that are
// kept from frame to frame and only ever grow, instead of fresh storage for every upload: software GL
// (llvmpipe) otherwise allocates and page-faults in the new storage on every frame.
//
// Contract
// - Write copies `bytes` and returns where they lie (buffer and byte offset, a multiple of 16); they
//   stay valid for draws until NextFrame has been called kRing times.
// - The buffers take turns by frame (kRing of them): a frame writes into the one last written
//   kRing frames ago, which the GPU is done with while at most kRing - 1 frames are in flight, so no
//   write waits for a draw. A frame that needs more than its buffer holds moves to a bigger one (twice
//   the size at least); what it had already written stays valid in the outgrown one.
// - Needs a current GL context; Release frees the buffers (before the context goes).
#include <cstddef>
#include <vector>

namespace engine::gl {

class StreamBuffer {
  public:
    static constexpr int kRing = 3;
    struct Span {
        unsigned buffer = 0;
        std::size_t offset = 0;
    };

    StreamBuffer() = default;
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
    ~StreamBuffer() = default;

    Span Write(const void* data, std::size_t bytes);
    void NextFrame();
    void Release();

    // The current frame's buffer's size in bytes (for tests).
    std::size_t capacity() const { return _slots[_current].capacity; }
    // How many times storage was (re)allocated so far (for tests: a steady scene allocates none).
    int allocations() const { return _allocations; }

  private:
    struct Slot {
        unsigned id = 0;
        std::size_t capacity = 0, used = 0;
        std::vector<unsigned> retired;  // outgrown this round, freed when the slot comes round again
    };
    Slot _slots[kRing];
    int _current = 0;
    int _allocations = 0;
};

}  // namespace engine::gl
