#pragma once
// Game code that fails does not stop the game: an exception that escapes a hook, a named operation,
// a delayed call or a tween action is logged with where it came from, and the frame goes on (the
// failing component just misses the rest of that call). Exceptions meant for a caller (a bus handler
// of the wrong signature, a duplicate timer) still reach the game code that made the call.
#include <exception>
#include <string>

namespace engine {

class Component;

// One log line: "engine: <what> of <Component type> on "<object>" failed: <reason>".
void ReportFailure(const char* what, const Component* source, const char* reason);
// How many failures were reported in this process (for tests).
int FailureCount();

// Runs `f`; false when it failed (and was reported).
template <class F>
bool Guarded(const char* what, const Component* source, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ReportFailure(what, source, e.what());
    } catch (...) {
        ReportFailure(what, source, "an unknown exception");
    }
    return false;
}

}  // namespace engine
