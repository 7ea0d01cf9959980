#include "progression/EnemyTable.h"

#include "content/TableCache.h"
#include "content/TableLoader.h"

EnemyTable& EnemyTable::Instance() {
    static TableCache<EnemyTable> cache(&TableLoader::LoadEnemyTable);
    return cache.Get();
}
