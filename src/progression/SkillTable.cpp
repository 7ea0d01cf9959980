/*
 * Leaves the single instance to TableCache; this class keeps none itself.
 */
#include "progression/SkillTable.h"

#include "core/TableCache.h"

SkillTable& SkillTable::Instance() { return TableCache<SkillTable>::Get(); }
