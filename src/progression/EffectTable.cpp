#include "progression/EffectTable.h"

#include "content/tables/TableCache.h"
#include "content/tables/TableLoader.h"

EffectTable& EffectTable::Instance() {
    static TableCache<EffectTable> cache(&TableLoader::LoadEffectTable);
    return cache.Get();
}

std::string EffectTable::GetEffect(int effectType) const {
    if (effectType < 0 || effectType >= EnumCount<EffectType>()) return {};
    if (static_cast<std::size_t>(effectType) >= Effects.size()) return {};
    return Effects[static_cast<std::size_t>(effectType)].effectTemplate;
}
