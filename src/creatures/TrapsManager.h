#pragma once
// TrapsManager (one in the world scene): drops claws on the beast while a boss is coming
// ("BossComing") and a falling egg near it ("EggComing").
//
// Contract
// - Claws: HandDown lowers `count` by one, waits `rate` s, drops a random template of `Traps`
//   `RangY` above the beast (turned -138 degrees, growing from 0 to 5x over 2 s, destroyed 6 s
//   later), waits `rate` s again and goes on while the beast lives and `count` is above 0. `count`
//   is never refilled: the first boss drops N claws, every later one a single claw. Two boss
//   warnings run two independent claw sequences.
// - Egg: 1 s after "EggComing" a random template of `Eggs` appears beside the beast (under the
//   beast's parent), `RangY` up and within `RangX` / `RangZ` sideways, growing to 10x over 2 s.
// - Templates are prefab names; an empty list drops nothing.
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/time/Sequence.h"

class TrapsManager : public engine::Component {
  public:
    std::vector<std::string> Traps;
    std::vector<std::string> Eggs;
    float RangX = 0.3f;
    float RangY = 20;
    float RangZ = 0.3f;
    float rate = 1.5f;
    float count = 4;

    void Start() override;

    engine::Sequence HandDown();
    engine::Sequence EggDown();
};
