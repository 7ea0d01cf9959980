/*
 * Gives the whole program one shared, cached enemy table.
 */
#include "progression/EnemyTable.h"

#include "core/TableCache.h"

EnemyTable& EnemyTable::Instance() { return TableCache<EnemyTable>::Get(); }
