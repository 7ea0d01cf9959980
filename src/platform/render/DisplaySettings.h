#pragma once
// Game-facing display settings: quality level, target frame rate and screen resolution.
//
// They hold their values in headless runs too (so the settings panel can be tested without a
// window); when a window is open it applies them (resolution, frame cap) at its next present.
//
// Quality levels: 0 is the high setting (full render scale, anti-aliased edges, every effect,
// shadows, light and fog worked out for every pixel, full draw distance and detail), 1 the low one (the
// 3D scene at two thirds of the drawable size, no clouds or shadows, light and fog worked out at the corners
// of triangles, cheaper blur and fewer particles, 0.8 of the draw distance, far meshes coarse sooner). Other
// values are clamped into 0..1. Main thread only.
#include <glm/glm.hpp>

namespace engine {

class DisplaySettings {
  public:
    static void SetQualityLevel(int level);
    static int QualityLevel();
    // Fraction of the drawable size the 3D scene is rendered at (the UI is always full size).
    static float RenderScale();
    // On the low level a game in play may let the scene's scale follow the machine: frames that run
    // slower than about 38 fps on average, or more than one frame in twenty slower than 30 fps, lower
    // it a step at a time (down to three quarters of the level's own); frames faster than about 50 fps
    // with none slower than 30 fps raise it back. Off by default, so tests and
    // screenshots draw at the level's own scale. Each call reports one drawn frame's real duration.
    static void SetAdaptiveScale(bool on);
    static void ReportFrameSeconds(float seconds);
    // The factor on the level's scale the frames have led to (1 unless adapting lowered it).
    static float AdaptiveFactor();
    // True on the high level: clouds, full radial blur, full particle counts.
    static bool HighEffects();
    // Whether objects cast shadows on the ground (the contact shadows are drawn).
    static bool Shadows();
    // Light, rim and fog worked out for every pixel (true on the high level); otherwise at the corners
    // of each triangle and blended across it, which software GL shades in a fraction of the time.
    static bool PerPixelShading();
    // Factor on every camera's far clipping distance.
    static float DrawDistanceScale();
    // Factor on the projected size level-of-detail choices are made from (below 1: coarse sooner).
    static float LodScale();
    // Smoothed (anti-aliased) edges, by one pass over the finished scene picture: on the high level
    // unless switched off (the switch is for measuring and for tests).
    static bool AntiAliasing();
    static void SetAntiAliasingAllowed(bool allowed);

    // Frames per second the window waits for between presents; 0 or less means uncapped.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

    // Requested screen size in pixels (the quality presets ask for one). On the desktop the window
    // mode is the player's (--fullscreen, F11, Alt+Enter) and no request switches it: a windowed
    // request resizes a window (kept on the desktop); a full-screen request leaves a window as the
    // player sized it, and while the window is full screen the scene renders at most `height` rows
    // (scaled to fit).
    static void SetResolution(int width, int height, bool fullscreen);
    static glm::ivec2 Resolution();
    // Whether the last request asked for full screen (not whether the window is).
    static bool Fullscreen();
    // Counts every SetResolution, so a window can tell a new request from an old one.
    static unsigned ResolutionRequest();
};

}  // namespace engine
