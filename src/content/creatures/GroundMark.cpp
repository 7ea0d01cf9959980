/*
 * Sizes the object's projector at each LateUpdate from radius times local x scale.
 */
#include "content/creatures/GroundMark.h"

#include "platform/object/GameObject.h"
#include "platform/render/Projector.h"

void GroundMark::LateUpdate() {
    if (auto* p = GetComponent<engine::Projector>())
        p->orthographicSize = radius * transform().localScale().x;
}
