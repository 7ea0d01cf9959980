#include "progression/SkillTable.h"

#include "content/tables/TableCache.h"
#include "content/tables/TableLoader.h"

SkillTable& SkillTable::Instance() {
    static TableCache<SkillTable> cache(&TableLoader::LoadSkillTable);
    return cache.Get();
}
