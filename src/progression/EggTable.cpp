/*
 * Gives the whole program one shared, cached egg table.
 */
#include "progression/EggTable.h"

#include "core/TableCache.h"

EggTable& EggTable::Instance() { return TableCache<EggTable>::Get(); }
