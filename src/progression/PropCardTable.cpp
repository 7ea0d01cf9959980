#include "progression/PropCardTable.h"

#include "content/TableCache.h"
#include "content/TableLoader.h"

PropCardTable& PropCardTable::Instance() {
    static TableCache<PropCardTable> cache(&TableLoader::LoadPropCardTable);
    return cache.Get();
}
