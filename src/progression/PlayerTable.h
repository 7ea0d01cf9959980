#pragma once
// The player record and the beast pools (content "PlayerTable").
//
// The six pools come from the table file. The record's properties are PrefFields: each reads the
// preference store on every access (with its default) and saves the store on every write, so the
// record survives a kill at any moment and nobody holds a copy. Only `skillCD` is run-time state.
//
// Setup of a beast: the caller stores the rank (`stateType`) first, then calls InitPlayerData with a
// position in that rank's pool. Main thread only.
#include <glm/vec3.hpp>
#include <string>

#include "progression/BeastEnums.h"
#include "progression/MonsterData.h"
#include "progression/MonsterPool.h"
#include "progression/PrefField.h"

class PlayerTable {
  public:
    // The loaded table; loads "PlayerTable" on first use and after the tables were unloaded.
    // Throws TableError when the file is missing or incomplete.
    static PlayerTable& Instance();

    // Run-time only: cooldown in seconds of the current beast's skill.
    float skillCD = 0.0f;

    // Beasts by rank: 幼兽, 猛兽, 荒兽, 幻兽, 神兽, 真灵.
    MonsterPool Y_Pool, M_Pool, H_Pool, A_Pool, S_Pool, Z_Pool;

    // The record (key, default).
    PrefInt lv{"lv", 1};
    PrefFloat exp{"exp", 0.0f};
    PrefFloat maxExp{"maxExp", 80.0f};
    PrefFloat hp{"hp", 0.0f};
    PrefFloat maxHp{"maxHp", 0.0f};
    PrefFloat hpReceiveRate{"hpReceiveRate", 0.0f};  // a regeneration tick restores 0.3 x this
    PrefFloat atkValue{"atkValue", 0.0f};
    PrefFloat def{"def", 0.0f};
    PrefFloat runSpeed{"runSpeed", 6.0f};
    PrefFloat skillDamage{"skillDamage", 1.0f};  // multiplier on skill damage
    PrefVec3 originalScale{"originalScale", glm::vec3(0.0f)};
    PrefFloat cameraHight{"cameraHight", 2.0f};
    PrefFloat cameraDis{"cameraDis", 6.0f};
    PrefFloat cameraOffset{"cameraOffset", 2.0f};
    PrefInt stateType{"stateType", 0};  // StateType
    PrefInt monsterId{"monsterId", 0};  // MonsterId
    PrefInt coin{"coin", 0};            // "妖丹"
    // Written by the game flow: 1 once a beast has hatched (0 again after a rebirth, so the next
    // InitData starts from scratch), and 1 after the first rebirth.
    PrefInt isHaveRole{"isHaveRole", 0};
    PrefInt isFirstGame{"isFirstGame", 0};

    // Derived from the current beast's definition GetMonsterData(stateType, monsterId); empty or 0
    // when the stored pair names no definition.
    const std::string& modelTemplate() const { return Current().modelTemplate; }
    const std::string& skill() const { return Current().skill; }
    float skillCd() const { return Current().skillCd; }
    const std::string& monsterName() const { return Current().name; }
    const std::string& describe() const { return Current().describe; }
    const std::string& headPortrait() const { return Current().headPortrait; }
    // "幼兽" ... "真灵" for stateType 0 to 5, "" otherwise.
    std::string classInfo() const;

    // The pool of rank `stateType` (0 to 5), or null.
    const MonsterPool* PoolOf(int stateType) const;
    // The last entry of that rank's pool with this identity, or null.
    const MonsterData* GetMonsterData(int stateType, int monsterId) const;

    // Sets the record up for entry `index` of the pool of rank `stateType`; other ranks do nothing.
    void InitPlayerData(int stateType, int index);
    // The work of InitPlayerData. Throws std::out_of_range for an index outside the pool.
    void InitData(const MonsterPool& tmpPool, int index);

    // Whether a beast at level `lv` with the stored rank may evolve.
    bool IsCanBig(int lv) const;

    // One level's increments: with isSetExp false, adds to maxHp, heals to full, adds regeneration,
    // attack and defence; always replaces maxExp.
    void SetProps(float hp, float hpReceiveRate, float atk, float def, float maxExp, bool isSetExp);

    // The level table: the world's level events, the level's increments and analytics (see LevelTable).
    void LvUp(int lv, bool isSetExp);

  private:
    const MonsterData& Current() const;
};
