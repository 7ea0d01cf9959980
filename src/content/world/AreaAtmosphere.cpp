#include "content/world/AreaAtmosphere.h"

#include "platform/render/RenderSettings.h"

void AreaAtmosphere::OnEnable() {
    engine::RenderSettings::fog.enabled = true;
    engine::RenderSettings::fog.color = fogColor;
    engine::RenderSettings::fog.density = fogDensity;
    engine::RenderSettings::ambientLight = ambient;
}
