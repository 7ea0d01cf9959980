#pragma once
// What a creature model is made for: the player's beast, a wild monster, an arena boss, or an egg.
// The role decides the animation controller's transitions, the colliders and the named points.
enum class CreatureRole { Beast, Monster, Boss, Egg };
