#pragma once
// Game time, as components read it. Units: seconds.
//
// deltaTime is the frame's game time (scaled by timeScale; inside FixedUpdate and the physics step it
// is fixedDeltaTime). unscaledDeltaTime is real frame time (in headless runs, the fixed frame time).
// Physics steps run at fixedDeltaTime = 0.02 s of game time, as many per frame as game time needs.
namespace engine {

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return 0.02f; }
    static float time();          // game seconds since the engine started
    static float unscaledTime();  // real seconds since the engine started
    static float realtimeSinceStartup() { return unscaledTime(); }
    // The time scale in effect: 0 while paused, else the scale last set.
    static float timeScale();
    static constexpr float kMaxTimeScale = 100;
    static void SetTimeScale(float scale);  // clamped to [0, kMaxTimeScale]; NaN gives 0
    // A pause holds game time at 0 whatever the scale is set to meanwhile (a hit-stop ending during a
    // pause does not resume the game); the scale set last counts again when the pause ends. Real time,
    // and everything counted in it, runs on.
    static void SetPaused(bool paused);
    static bool paused();
    static long frameCount();
    static bool inFixedTimeStep();
};

// The clock the engine advances; one per engine.
struct Clock {
    double time = 0, unscaledTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1;
    bool paused = false;
    long frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
    // Longest game time one frame may advance (a stall does not run hundreds of physics steps).
    float maximumDeltaTime = 1.0f / 3.0f;
    float effectiveScale() const { return paused ? 0.0f : timeScale; }
};
Clock& CurrentClock();
void SetCurrentClock(Clock* clock);

}  // namespace engine
