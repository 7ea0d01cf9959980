#include "flow/OtherSetting.h"

#include "content/tables/TableCache.h"
#include "content/tables/TableLoader.h"

OtherSetting& OtherSetting::Instance() {
    static TableCache<OtherSetting> cache(&TableLoader::LoadOtherSetting);
    return cache.Get();
}
