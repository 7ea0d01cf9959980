#pragma once
// On the root of every creature copy: which creature it is and where its named pieces are, so the
// game's controllers (the player's model controller, the monster and boss behaviours, the egg) can
// take their authored fields from it instead of searching.
//
// Children of the root, by name: "Model" (the posed mesh renderer, scaled for the role), "AtkPos"
// (centre of the bite, just ahead of the jaw), "OutLineNode" (the body's centre), "hpPanel" (above
// the head); bosses also "shotPoint" (the mouth, where projectiles start) and "smokePoint" (the
// ground ahead of the front feet). Colliders are on the root: beasts and eggs one trigger box
// (`trigger`); monsters and bosses the body box `aiCollider` and the disabled corpse trigger
// `aiTrigger`. Sizes are metres in the root's space (the root's own scale multiplies them).
#include <string>

#include "content/models/BodyPlan.h"
#include "content/models/CreatureRole.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace engine

class CreatureModel final : public engine::Component {
  public:
    std::string creature;  // the Chinese name, e.g. "玄武"
    CreatureRole role = CreatureRole::Beast;
    BodyKind kind = BodyKind::Quadruped;
    bool canFly = false;
    float modelScale = 1;  // the "Model" child's scale for this role
    glm::vec3 size{1};     // the body's bounds at rest, metres (x across, y up, z along)
    glm::vec3 center{0};   // centre of those bounds

    engine::Ref<engine::GameObject> model, atkPos, outLineNode, hpPanel, shotPoint, smokePoint;
    engine::Ref<engine::BoxCollider> trigger, aiCollider, aiTrigger;
};
