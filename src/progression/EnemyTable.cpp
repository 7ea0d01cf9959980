#include "progression/EnemyTable.h"

#include "content/tables/TableCache.h"
#include "content/tables/TableLoader.h"

EnemyTable& EnemyTable::Instance() {
    static TableCache<EnemyTable> cache(&TableLoader::LoadEnemyTable);
    return cache.Get();
}
