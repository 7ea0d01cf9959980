#pragma once
// Giving memory back to the system between frames.
namespace engine {

// Returns freed heap pages to the operating system (the C library keeps them otherwise), at most once a
// second of real time (later calls within the second do nothing). Costs a fraction of a millisecond
// when little was freed; safe to call every few dozen frames.
void ReclaimUnusedMemory();

}  // namespace engine
