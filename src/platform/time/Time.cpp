/*
 * Answers the static Time queries from whichever clock is current, or from a built-in fallback
 * clock while none is set.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace engine {
namespace {
Clock g_fallback;
Clock* g_clock = &g_fallback;
}  // namespace

Clock& CurrentClock() { return *g_clock; }
// Null restores the fallback, so g_clock is not null and the readers need no check. The clock is
// not owned: its owner must unset it before destroying it.
void SetCurrentClock(Clock* clock) { g_clock = clock ? clock : &g_fallback; }

float Time::deltaTime() { return g_clock->inFixedStep ? fixedDeltaTime() : g_clock->deltaTime; }
float Time::unscaledDeltaTime() { return g_clock->unscaledDeltaTime; }
float Time::time() { return static_cast<float>(g_clock->time); }
float Time::unscaledTime() { return static_cast<float>(g_clock->unscaledTime); }
float Time::timeScale() { return g_clock->effectiveScale(); }
// NaN fails the comparison with 0, so it lands on 0 just as a negative scale does.
void Time::SetTimeScale(float scale) {
    // Past 100 (or at infinity) one frame would run physics steps without end.
    g_clock->timeScale = scale >= 0 ? std::min(scale, kMaxTimeScale) : 0.0f;
}
void Time::SetPaused(bool paused) { g_clock->paused = paused; }
bool Time::paused() { return g_clock->paused; }
long Time::frameCount() { return g_clock->frameCount; }
bool Time::inFixedTimeStep() { return g_clock->inFixedStep; }

}  // namespace engine
