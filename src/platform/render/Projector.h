#pragma once
// Paints a marker on the ground below its object (an orthographic projector looking down): a disc
// with a brighter ring edge, `orthographicSize` world units from the centre to the edge, in the
// material's colour with its alpha as the opacity. Surfaces within `depth` above and below the
// object are painted. Reassigning the material (or changing its colour) shows at the next frame.
#include <memory>

#include "platform/object/Component.h"
#include "platform/render/Material.h"

namespace engine {

class Projector final : public Component {
  public:
    float orthographicSize = 1;
    float depth = 30;
    std::shared_ptr<Material> material;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
