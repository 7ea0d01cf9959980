#pragma once
// The animation controllers of the creature models, one per plan and role, shared by every copy.
//
// Clips (seconds; the pose functions read only the state and its normalized time):
//   "Idle_1" 2.0 loop, "Idle_02" 1.6 loop, "Walk_1" 1.0 loop, "Run_1" 0.6 loop (legged kinds),
//   "Fly_01" 0.8 loop (flyers), "Atk_1" 0.9, "Atk_2" 1.1, "Hurt" 0.5, "Die" 1.4, "Dizzy" 1.5
//   (monsters and bosses); bosses add "Skill" 1.6, "Bellow" 2.0 and, when they fly, "TakeOff"
//   1.2 and "Land" 1.2; eggs have "Idle_1", "Hurt", "Hatch" 1.0 loop and "Die".
// Events: "AttackEvent" at 0.5 of each attack clip (0.52 of "Atk_2"), "AttackOverEvent" at its end;
//   "HurtAnimEvent" at 0.1 and "HurtAnimOverEvent" at the end of "Hurt"; "PlayRunSound" on each
//   footfall of "Walk_1" and "Run_1" (0.25 and 0.75); bosses: "ShotBall" at 0.35 and "ThrowProp" at
//   0.6 of "Skill" and "AttackOverEvent" at its end, "Bellow" at the end of "Bellow", "Rise" at the
//   end of "TakeOff", "Land" at 0.6 and "LandOver" at the end of "Land".
// States and transitions by role:
//   Beast: default "Blend Tree" (Idle_1 / Walk_1 / Run_1 by the float "Speed" at 0, 2.5, 6; also
//     the float "MotionSpeed"); attacks and "Hurt" return to it at their end.
//   Monster: default "Idle_1" ("Fly_01" for flyers); bool "isDizzy"; "Hurt" goes on to "Dizzy" when
//     "isDizzy" is set at its end, else back to idle; attacks return to idle at their end.
//   Boss: default "Idle_1"; bools "isWalk", "isDizzy", "isDying", "isHurt", "takeOff", "land";
//     idle <-> "Walk_1" by "isWalk"; any state -> "Die" on "isDying", -> "TakeOff" on "takeOff",
//     -> "Land" on "land"; "TakeOff" -> "Fly_01"; "Dizzy" -> idle when "isDizzy" clears; attacks,
//     "Bellow" and "Skill" return to idle ("Skill" of a flyer to "Fly_01").
#include <memory>

#include "content/models/BodyPlan.h"
#include "content/models/CreatureRole.h"

namespace engine {
class AnimatorController;
}

class CreatureClips {
  public:
    CreatureClips() = delete;
    // The controller for `plan` in `role`, built on first use.
    static std::shared_ptr<const engine::AnimatorController> For(const BodyPlan& plan, CreatureRole role);
    static std::shared_ptr<engine::AnimatorController> Build(const BodyPlan& plan, CreatureRole role);
    // Whether the kind has legs to run on (and so a "Run_1" clip).
    static bool CanRun(const BodyPlan& plan);
};
