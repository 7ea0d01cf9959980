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
}  // namespace

void DisplaySettings::SetQualityLevel(int level) { gQuality = std::clamp(level, 0, 1); }
int DisplaySettings::QualityLevel() { return gQuality; }
float DisplaySettings::RenderScale() { return gQuality == 0 ? 1.0f : 0.67f; }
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
