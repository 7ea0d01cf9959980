/*
 * Looks up effect prefab names in the cached table.
 */
#include "progression/EffectTable.h"

#include "core/TableCache.h"

EffectTable& EffectTable::Instance() { return TableCache<EffectTable>::Get(); }

std::string EffectTable::GetEffect(int effectType) const {
    if (effectType < 0 || effectType >= EnumCount<EffectType>()) return {};
    // The loaded table may hold fewer entries than the enumeration.
    if (static_cast<std::size_t>(effectType) >= Effects.size()) return {};
    return Effects[static_cast<std::size_t>(effectType)].effectTemplate;
}
