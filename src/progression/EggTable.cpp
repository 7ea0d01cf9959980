#include "progression/EggTable.h"

#include "content/TableCache.h"
#include "content/TableLoader.h"

EggTable& EggTable::Instance() {
    static TableCache<EggTable> cache(&TableLoader::LoadEggTable);
    return cache.Get();
}
