#pragma once
// The effect prefabs of the fights: the bosses' skill marker, their projectiles and what those
// leave where they land, the dizziness stars and tornado, dust and blood:
//   "Effect/SkillArea"   the red ground marker (its mesh is 1.2 m across: the hit radius is 0.6 x size)
//   "Effect/Dizzy"       stars circling a stunned boss's head (drawn flat under a (0, 0, -90) turn)
//   "Effect/Tornado"     a dust whirl around a stunned boss, 3 s
//   "Effect/Smoke"       a dust cloud and ground wave (the ape's stomp, a landing rock), 2.5 s
//   "Effect/Poisonous"   the scorpion's venom ball; "Effect/PoisonousFog" its 3 m cloud, 4 s
//   "Effect/RockCubicA"  the ape's boulder
//   "Effect/FireHR"      the dragon's fireball; "Effect/FireExplosionDirectionalHR" its blast,
//                        "Effect/FireFieldHR" the 6 m burning ground it leaves, 5 s
//   "Effect/Blood"       a spray of blood, 1 s
// Ground effects are laid flat under the (-90, 0, 0) turn their creators give them.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace fx {

struct WhirlLook {
    glm::vec4 base, top;  // funnel colours at the foot and the top
    glm::vec4 particles;  // dust or spray thrown up at the foot
    float height = 7;     // metres
    float radius = 2.5f;  // metres at the top; the foot is a quarter of it
};
// A turning funnel with its spray, as a child "Whirl" of `parent` (tornadoes of dust and water).
engine::GameObject* BuildWhirl(engine::GameObject& parent, const WhirlLook& look);

}  // namespace fx

void RegisterBossEffects();
