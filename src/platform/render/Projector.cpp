/*
 * Lists enabled projectors so that RenderSystem can turn them into ground decals.
 */
#include "platform/render/Projector.h"

#include "platform/render/RenderRegistry.h"

namespace engine {

void Projector::OnEnable() { RenderRegistry<Projector>::Add(this); }
void Projector::OnDisable() { RenderRegistry<Projector>::Remove(this); }

}  // namespace engine
