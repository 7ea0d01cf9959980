#include "progression/PlayerTable.h"

#include <array>

#include "core/TableCache.h"
#include "flow/SceneCtrl.h"
#include "host/ADManager.h"
#include "platform/prefs/PrefStore.h"
#include "progression/LevelTable.h"

namespace {
// Keys of the five arena bosses, 1 once eaten.
constexpr std::array<const char*, 5> kBossKeys = {"ScoIsDead", "ApeIsDead", "DarIsDead", "KunIsDead",
                                                  "FoxIsDead"};
}  // namespace

PlayerTable& PlayerTable::Instance() { return TableCache<PlayerTable>::Get(); }

std::string PlayerTable::classInfo() const {
    const int rank = stateType;
    if (rank < 0 || rank >= EnumCount<StateType>()) return "";
    return std::string(EnumNameOf<StateType>(rank));
}

const MonsterPool* PlayerTable::PoolOf(int rank) const {
    switch (rank) {
        case 0:
            return &Y_Pool;
        case 1:
            return &M_Pool;
        case 2:
            return &H_Pool;
        case 3:
            return &A_Pool;
        case 4:
            return &S_Pool;
        case 5:
            return &Z_Pool;
        default:
            return nullptr;
    }
}

const MonsterData* PlayerTable::GetMonsterData(int rank, int id) const {
    const MonsterPool* pool = PoolOf(rank);
    if (!pool) return nullptr;
    // The whole pool is scanned: with duplicate identities the later entry wins.
    const MonsterData* found = nullptr;
    for (const MonsterData& data : pool->Monsters)
        if (static_cast<int>(data.monsterId) == id) found = &data;
    return found;
}

const MonsterData& PlayerTable::Current() const {
    static const MonsterData kNone{};
    const MonsterData* data = GetMonsterData(stateType, monsterId);
    return data ? *data : kNone;
}

void PlayerTable::InitPlayerData(int rank, int index) {
    if (const MonsterPool* pool = PoolOf(rank)) InitData(*pool, index);
}

void PlayerTable::InitData(const MonsterPool& tmpPool, int index) {
    const MonsterData& chosen = tmpPool.Monsters.at(static_cast<std::size_t>(index));
    if (isHaveRole == 0) {
        // A new beast after hatching or a rebirth starts from nothing; coins, skill damage, the card
        // bonuses and the rank are kept.
        lv = 1;
        hpReceiveRate = 0.0f;
        exp = 0.0f;
        maxExp = 80.0f;
        hp = 0.0f;
        atkValue = 0.0f;
        def = 0.0f;
        runSpeed = 0.0f;
    }
    monsterId = static_cast<int>(chosen.monsterId);
    // Looked up again by the stored rank, which the caller wrote before this call.
    const MonsterData* data = GetMonsterData(stateType, monsterId);
    if (!data) return;
    // Evolution stacks the new beast's base values on what was gathered; the new maximum health is
    // the current health plus the new base.
    hpReceiveRate += data->hpReceiveRate;
    hp += data->hp;
    maxHp = hp;
    atkValue += data->atkValue;
    def += data->def;
    runSpeed = data->runSpeed;
    originalScale = data->originalScale;
    cameraHight = data->cameraHight;
    cameraDis = data->cameraDis;
    cameraOffset = data->cameraOffset;
    skillCD = data->skillCd;
}

bool PlayerTable::IsCanBig(int level) const {
    if (level >= 60) return level % 10 == 0;
    if (level < 10) return false;
    // Band 10-19 allows rank 0, band 20-29 ranks 0 and 1, ... band 50-59 ranks 0 to 4.
    const int limit = level / 10 - 1;
    const int rank = stateType;
    return rank >= 0 && rank <= limit;
}

void PlayerTable::SetProps(float addHp, float addHpReceiveRate, float addAtk, float addDef, float nextMaxExp,
                           bool isSetExp) {
    if (!isSetExp) {
        maxHp += addHp;
        hp = maxHp;  // a level-up heals fully
        hpReceiveRate += addHpReceiveRate;
        atkValue += addAtk;
        def += addDef;
    }
    maxExp = nextMaxExp;
}

void PlayerTable::LvUp(int level, bool isSetExp) {
    if (SceneCtrl::Instance) SceneCtrl::Instance->LvEvent(level);
    const std::optional<LevelRow> row = LevelTable::Row(level);
    if (!row) return;
    if (level >= LevelTable::kBossResetLevel) {
        engine::PrefStore& prefs = engine::Prefs();
        for (const char* key : kBossKeys) prefs.SetInt(key, 0);
        prefs.Save();
    }
    SetProps(row->hp, row->hpReceiveRate, row->atk, row->def, row->maxExp, isSetExp);
    if (!row->event.empty() && ADManager::_instance) ADManager::_instance->onEvent(std::string(row->event));
    // A level reached is a milestone: the store keeps a snapshot to come back to if its file is ever lost.
    engine::Prefs().Milestone();
}
