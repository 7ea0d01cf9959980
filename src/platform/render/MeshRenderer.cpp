/*
 * Holds a renderer's material, shared until material() first needs a private one, and keeps the
 * renderer in the registry between OnEnable and OnDisable.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    _material = std::move(m);
    // Makes the next material() call clone again, so the material given here is not edited in
    // place.
    _instanced = false;
}

Material& MeshRenderer::material() {
    if (!_material)
        _material = std::make_shared<Material>();
    else if (!_instanced)
        _material = _material->Clone();
    _instanced = true;
    return *_material;
}

void MeshRenderer::OnEnable() { RenderRegistry<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { RenderRegistry<MeshRenderer>::Remove(this); }

}  // namespace engine
