/*
 * Gives the whole program one shared, cached attribute card table.
 */
#include "progression/PropCardTable.h"

#include "core/TableCache.h"

PropCardTable& PropCardTable::Instance() { return TableCache<PropCardTable>::Get(); }
