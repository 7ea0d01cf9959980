/*
 * Fetches the settings from the table cache on each call, keeping no copy here.
 */
#include "flow/OtherSetting.h"

#include "core/TableCache.h"

OtherSetting& OtherSetting::Instance() { return TableCache<OtherSetting>::Get(); }
