#pragma once
// Where the movable parts of a built creature model are: part indices into engine::Model::parts
// (-1 when the creature has no such part), found once when the model is built so the pose functions
// never search by name. Indices stay valid in every copy of the model (copies keep part order).
#include <vector>

#include "content/models/BodyPlan.h"

struct LegRig {
    int part = -1;
    int side = 0;       // -1 left, +1 right, 0 under the middle
    int row = 0;        // 0 is the front row
    float phase = 0;    // gait phase offset, 0 or 0.5 of a stride
    bool bent = false;  // a crab's or insect's leg, swinging sideways rather than fore and aft
    float length = 0;   // hip to ground at rest, metres
};

struct CreatureRig {
    BodyKind kind = BodyKind::Quadruped;
    bool canFly = false;
    float scale = 1;       // metres per plan unit (the plan's size)
    float bodyHeight = 0;  // rest height of the body's centre above the ground, metres
    float bodyLength = 1;  // metres
    float legLength = 0;   // metres

    int root = -1, body = -1, rear = -1, head = -1, jaw = -1;
    std::vector<LegRig> legs;
    int armL = -1, armR = -1, pincerL = -1, pincerR = -1;
    std::vector<std::vector<int>> tails;  // each tail root first
    std::vector<int> spine;               // a serpent's body segments behind the head, front first
    std::vector<int> snake;               // the companion serpent, root first (its head last)
    std::vector<int> trunk;
    std::vector<int> wingsL, wingsR, wingTipsL, wingTipsR;  // one per pair
    std::vector<int> finsL, finsR;
    int shellL = -1, shellR = -1;  // a beetle's wing cases
    int eggTop = -1;               // an egg's upper shell
    float wingFold = 72;           // how far a bird stands its folded wings on edge, degrees
};
