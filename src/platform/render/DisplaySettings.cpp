#include "platform/render/DisplaySettings.h"

#include <algorithm>

namespace engine {
namespace {
int gQuality = 0;
int gFrameRate = 0;
glm::ivec2 gResolution{1280, 720};
bool gFullscreen = false;
bool gAntiAliasing = true;
unsigned gResolutionRequest = 0;

// The adaptive scale judges the average of a run of frames, so one slow frame (a monster's coarse copy
// being made, a flash) does not change it, and it moves in small steps with a gap between the
// thresholds, so it settles instead of swinging.
constexpr int kJudgedFrames = 20;
constexpr float kSlowSeconds = 1.0f / 38, kFastSeconds = 1.0f / 50;
// Frames past a thirtieth of a second are late: more than one in a run is judged slow whatever the
// average, and a run with one is not fast, so the scale settles where the late frames stay rare.
constexpr float kLateSeconds = 1.0f / 30;
constexpr int kLateAllowed = 1;
constexpr float kHitchSeconds = 0.25f;  // a loading pause, not the frame rate
constexpr float kStep = 0.05f, kLowestFactor = 0.75f;
bool gAdaptive = false;
float gFactor = 1;
float gJudgedSum = 0;
int gJudgedCount = 0;
int gJudgedLate = 0;
}  // namespace

void DisplaySettings::SetQualityLevel(int level) { gQuality = std::clamp(level, 0, 1); }
int DisplaySettings::QualityLevel() { return gQuality; }
float DisplaySettings::RenderScale() { return gQuality == 0 ? 1.0f : 0.67f * AdaptiveFactor(); }

void DisplaySettings::SetAdaptiveScale(bool on) {
    gAdaptive = on;
    gFactor = 1;
    gJudgedSum = 0;
    gJudgedCount = 0;
    gJudgedLate = 0;
}

float DisplaySettings::AdaptiveFactor() { return gAdaptive && gQuality != 0 ? gFactor : 1.0f; }

void DisplaySettings::ReportFrameSeconds(float seconds) {
    if (!gAdaptive || gQuality == 0 || !(seconds > 0) || seconds > kHitchSeconds) return;
    gJudgedSum += seconds;
    gJudgedLate += seconds > kLateSeconds ? 1 : 0;
    if (++gJudgedCount < kJudgedFrames) return;
    const float mean = gJudgedSum / float(gJudgedCount);
    const int late = gJudgedLate;
    gJudgedSum = 0;
    gJudgedCount = 0;
    gJudgedLate = 0;
    if (mean > kSlowSeconds || late > kLateAllowed)
        gFactor = std::max(kLowestFactor, gFactor - kStep);
    else if (mean < kFastSeconds && late == 0)
        gFactor = std::min(1.0f, gFactor + kStep);
}
bool DisplaySettings::HighEffects() { return gQuality == 0; }
bool DisplaySettings::Shadows() { return gQuality == 0; }
bool DisplaySettings::PerPixelShading() { return gQuality == 0; }
float DisplaySettings::DrawDistanceScale() { return gQuality == 0 ? 1.0f : 0.8f; }
float DisplaySettings::LodScale() { return gQuality == 0 ? 1.0f : 0.5f; }
bool DisplaySettings::AntiAliasing() { return gQuality == 0 && gAntiAliasing; }
void DisplaySettings::SetAntiAliasingAllowed(bool allowed) { gAntiAliasing = allowed; }

void DisplaySettings::SetTargetFrameRate(int fps) { gFrameRate = std::max(0, fps); }
int DisplaySettings::TargetFrameRate() { return gFrameRate; }

void DisplaySettings::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) return;
    gResolution = {width, height};
    gFullscreen = fullscreen;
    ++gResolutionRequest;
}
glm::ivec2 DisplaySettings::Resolution() { return gResolution; }
bool DisplaySettings::Fullscreen() { return gFullscreen; }
unsigned DisplaySettings::ResolutionRequest() { return gResolutionRequest; }

}  // namespace engine
