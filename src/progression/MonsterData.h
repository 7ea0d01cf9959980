#pragma once
// One player beast, as authored in its rank's pool (PlayerTable.json).
//
// Templates and pictures are names: a template names a prefab ("Beast/玄武"), a picture names a
// procedural picture ("Portrait/玄武"). An empty `skill` means the beast starts without a skill.
#include <glm/vec3.hpp>
#include <string>

#include "progression/BeastEnums.h"

struct MonsterData {
    MonsterId monsterId = MonsterId::爪蛙;
    MonsterType monsterType = MonsterType::普通;  // picks the card background on the evolution panel
    std::string name;
    std::string describe;
    // Base values added to the record when this beast is taken (health, regeneration, attack, defence).
    float hp = 0.0f;
    float hpReceiveRate = 0.0f;
    float atkValue = 0.0f;
    float def = 0.0f;
    // Values that replace the record's when this beast is taken.
    float runSpeed = 6.0f;          // world units per second
    glm::vec3 originalScale{1.0f};  // model scale
    float cameraHight = 2.0f;       // follow-camera height, world units
    float cameraDis = 6.0f;         // follow-camera distance, world units
    float cameraOffset = 2.0f;      // follow-camera offset, world units
    std::string headPortrait;       // picture: small HUD portrait
    std::string BigIcon;            // picture: large evolution-card picture
    std::string modelTemplate;      // prefab of the beast model
    std::string skill;              // prefab of the built-in skill, or empty for none
    std::string skillDesc;
    float skillCd = 0.0f;  // seconds
    int price = 0;         // coins, on a paid evolution card
};
