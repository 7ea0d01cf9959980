#pragma once
// Registers one prefab for every creature model: the player's beasts ("Beast/<name>", one per
// `MonsterId`), the wild monsters ("Monster/<name>") and arena bosses ("Boss/<name>") of `EnemyType`,
// and the eggs ("Egg/<name>", one per `EggType`), named as the content tables name their templates,
// so a copy is named after the creature: "爪蛙(Clone)", "玄武(Clone)". Each copy carries its posed
// model, its animation controller (CreatureClips.h), its colliders and named points (CreatureModel.h)
// and its layer and tag ("Player"; "Enemy" / "Enemy"; "Enemy" / "Boss"; "Egg" / "Prop").
//
// The game's controllers for each role are added through fitters: a fitter set for a role runs on
// every new copy of that role, after the model is complete (that is where the player's model
// controller, the monster or boss behaviour, or the egg component go).
//
// Throws TableError when a body plan is broken or a creature of the enumerations has none.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/models/CreatureRole.h"

namespace engine {
class GameObject;
}
class CreatureModel;

using CreatureFitter = std::function<void(engine::GameObject& root, CreatureModel& creature)>;
void SetCreatureFitter(CreatureRole role, CreatureFitter fitter);

void RegisterCreaturePrefabs();

// The prefab names RegisterCreaturePrefabs registers, in registration order.
std::vector<std::string> CreaturePrefabNames();

// Only the posed model of plan `name` with its animation controller (children "Model"), with no
// colliders, points, layer or behaviour: a creature seen but not met (the dragon of the sky events).
engine::GameObject* BuildCreatureModel(std::string_view name, CreatureRole role, float roleScale = 1);
// Builds one creature copy directly (plan `name`, in `role`); null when there is no such plan.
engine::GameObject* BuildCreature(std::string_view name, CreatureRole role, float roleScale = 1);
