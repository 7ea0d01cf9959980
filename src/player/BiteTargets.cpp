#include "player/BiteTargets.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/PlayerModelCtrl.h"

void BiteTargets::Bite(PlayerModelCtrl&, const std::vector<engine::Collider*>&) {}

void BiteTargets::Eat(PlayerModelCtrl&, engine::GameObject&) {}

void BiteTargets::AttackOver(PlayerModelCtrl&) {}

void BiteTargets::ItemInfo(engine::GameObject&, bool) {}
