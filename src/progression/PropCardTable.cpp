#include "progression/PropCardTable.h"

#include "content/tables/TableCache.h"
#include "content/tables/TableLoader.h"

PropCardTable& PropCardTable::Instance() {
    static TableCache<PropCardTable> cache(&TableLoader::LoadPropCardTable);
    return cache.Get();
}
