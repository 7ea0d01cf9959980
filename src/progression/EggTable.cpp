#include "progression/EggTable.h"

#include "content/tables/TableCache.h"
#include "content/tables/TableLoader.h"

EggTable& EggTable::Instance() {
    static TableCache<EggTable> cache(&TableLoader::LoadEggTable);
    return cache.Get();
}
