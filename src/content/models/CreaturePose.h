#pragma once
// The pose functions of the creature models: from the animation state and its time, where every
// part of a model stands this frame. One set of motions serves every body kind, each motion reading
// the rig (a crab's legs swing sideways, a bird's wings fold along its back, a serpent's spine waves):
//   "Idle_1", "Idle_02"  breathing, a look around (Idle_02: crouched and alert)
//   "Walk_1", "Run_1"    gaits; left and right legs of a pair in opposite phase, diagonals together
//   "Blend Tree"         idle, walk and run mixed by the float parameter "Speed" (0, 2.5, 6 m/s)
//   "Fly_01", "TakeOff", "Land"  wing flaps (or swimming through the air for wingless flyers)
//   "Atk_1"  a bite: wind-up, lunge with the jaw open, snap shut at half time, recover
//   "Atk_2"  the kind's second blow: a pounce, a smash, a pincer snap, a sting, the serpent's strike
//   "Hurt", "Die", "Dizzy", "Skill", "Bellow", "Hatch" (eggs)
// Unknown states pose as idle. Fades between states mix the two poses by the fade weight.
#include <string_view>

#include "content/models/CreatureRig.h"
#include "platform/render/Model.h"

struct PoseFrame {
    std::string_view state;
    float normalizedTime = 0;   // clip lengths since the state began
    float speed = 0;            // the "Speed" parameter (for "Blend Tree")
    std::string_view previous;  // the state being faded out of, or empty
    float previousTime = 0;
    float weight = 1;  // share of `state` during a fade
};

// Writes the pose of every part of `model` (built with `rig`); parts not moved keep the rest pose.
void PoseCreature(engine::Model& model, const CreatureRig& rig, const PoseFrame& frame);
