#include "progression/SkillTable.h"

#include "content/TableCache.h"
#include "content/TableLoader.h"

SkillTable& SkillTable::Instance() {
    static TableCache<SkillTable> cache(&TableLoader::LoadSkillTable);
    return cache.Get();
}
