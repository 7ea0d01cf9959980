#pragma once
// Draws the object's MeshFilter mesh with a material, at the object's transform.
//
// Materials: sharedMaterial() is the material as given (possibly shared with other renderers);
// material() gives this renderer its own copy on first use (later calls return that copy), so
// changing it touches only this renderer, as fades and flashes need. SetSharedMaterial() replaces it.
#include <memory>

#include "platform/object/Component.h"
#include "platform/render/Material.h"

namespace engine {

class MeshRenderer final : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) : _material(std::move(m)) {}

    const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    Material& material();

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<Material> _material;
    bool _instanced = false;
};

}  // namespace engine
