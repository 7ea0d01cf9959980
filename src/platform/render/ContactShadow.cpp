/*
 * Places a shadow on the ground below its object and fades it with height. Place() asks one probe
 * shared by all instances, and reuses its answer until the object has moved enough or is enabled
 * again. With no probe or no hit, the shadow stays at the object, unfaded.
 */
#include "platform/render/ContactShadow.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/RenderRegistry.h"

namespace engine {
namespace {
ContactShadow::GroundProbe& Probe() {
    static ContactShadow::GroundProbe probe;
    return probe;
}
}  // namespace

void ContactShadow::SetGroundProbe(GroundProbe probe) { Probe() = std::move(probe); }

void ContactShadow::OnEnable() {
    _probed = false;
    RenderRegistry<ContactShadow>::Add(this);
}
void ContactShadow::OnDisable() { RenderRegistry<ContactShadow>::Remove(this); }

ContactShadow::Placement ContactShadow::Place() {
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec3 at(m[3]);
    const float scale = std::max(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
    Placement p;
    p.radius = radius * scale;
    p.position = at;
    p.opacity = opacity;
    if (const GroundProbe& probe = Probe()) {
        // A miss is kept as well; with a radius of 0.5, moving over 0.05 probes again.
        if (!_probed || glm::length(at - _from) > p.radius * 0.1f) {
            _probed = true;
            _from = at;
            _hit = probe(at, fadeHeight, _point, _normal);
        }
        if (_hit) {
            const float height = std::max(0.0f, at.y - _point.y);
            // With fadeHeight 2, a height of 0.5 keeps 75% of the opacity.
            p.opacity *= 1 - std::clamp(height / std::max(fadeHeight, 1e-3f), 0.0f, 1.0f);
            p.position = glm::vec3(at.x, _point.y, at.z);
            p.normal = _normal;
        }
    }
    return p;
}

}  // namespace engine
