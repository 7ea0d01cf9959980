#include "platform/render/Outline.h"

#include <algorithm>
#include <vector>

#include "platform/render/RenderRegistry.h"

namespace engine {
namespace {
// Every OutlineEffect that exists, enabled or not.
std::vector<OutlineEffect*>& Effects() {
    static std::vector<OutlineEffect*> all;
    return all;
}
}  // namespace

void Outline::OnEnable() { RenderRegistry<Outline>::Add(this); }
void Outline::OnDisable() { RenderRegistry<Outline>::Remove(this); }

bool OutlineEffect::OutlinesShown() {
    return Effects().empty() || !RenderRegistry<OutlineEffect>::All().empty();
}

void OutlineEffect::OnEnable() {
    if (std::find(Effects().begin(), Effects().end(), this) == Effects().end()) Effects().push_back(this);
    RenderRegistry<OutlineEffect>::Add(this);
}

void OutlineEffect::OnDisable() {
    // Still listed in Effects(): a switched-off effect hides the outlines until it is destroyed.
    RenderRegistry<OutlineEffect>::Remove(this);
}

void OutlineEffect::OnDestroy() {
    Effects().erase(std::remove(Effects().begin(), Effects().end(), this), Effects().end());
}

}  // namespace engine
