/*
 * Enabled lights keep themselves in a shared registry, and main() returns its front entry, or null
 * when it is empty.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderRegistry.h"

namespace engine {

Light* Light::main() {
    const auto& all = RenderRegistry<Light>::All();
    return all.empty() ? nullptr : all.front();
}

void Light::OnEnable() { RenderRegistry<Light>::Add(this); }
void Light::OnDisable() { RenderRegistry<Light>::Remove(this); }

}  // namespace engine
