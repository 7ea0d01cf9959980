#pragma once
// A trace of the way to the first playable screen. With EGGBORN_TRACE_START=1 in the environment each
// mark prints one line to stderr: milliseconds since the program started, and what was just done.
// Without it a mark costs one branch. Used to find what holds up the start screen.
namespace engine {

// Milliseconds since the program started (its static initialisation, a few ms after exec).
double StartupMilliseconds();

// Prints "start: <ms> ms <what>" when tracing is on.
void StartupMark(const char* what);

// Whether EGGBORN_TRACE_START is set (read once).
bool StartupTraceOn();

}  // namespace engine
