#pragma once
// A soft dark blob on the ground under its object: the contact shadow that sets a standing figure
// on the surface it stands on. `radius` is world units at the object's scale 1 (the object's
// horizontal scale widens it); `opacity` is the darkening at the centre, fading to nothing at the
// rim.
//
// Where the ground is: the ground probe, when one is set, is asked for the surface below the object
// (its height and normal; the blob lies on it, tilted to match, and fades as the object rises above
// it, gone at `fadeHeight`); with no probe, or nothing found below, the blob lies flat at the
// object's own height. A probe answer is kept until the object moves by a tenth of the radius.
#include <functional>
#include <glm/glm.hpp>

#include "platform/object/Component.h"

namespace engine {

class ContactShadow final : public Component {
  public:
    float radius = 0.5f;
    float opacity = 0.5f;
    float fadeHeight = 6;

    // `from` is the object's position; true with the ground's point and normal when ground lies
    // within `reach` below it.
    using GroundProbe = std::function<bool(glm::vec3 from, float reach, glm::vec3& point, glm::vec3& normal)>;
    static void SetGroundProbe(GroundProbe probe);

    struct Placement {
        glm::vec3 position{0};
        glm::vec3 normal{0, 1, 0};
        float radius = 0;
        float opacity = 0;  // 0: nothing to draw
    };
    // Where the blob goes this frame.
    Placement Place();

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool _probed = false, _hit = false;
    glm::vec3 _from{0}, _point{0}, _normal{0, 1, 0};
};

}  // namespace engine
