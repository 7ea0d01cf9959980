#include "flow/OtherSetting.h"

#include "content/TableCache.h"
#include "content/TableLoader.h"

OtherSetting& OtherSetting::Instance() {
    static TableCache<OtherSetting> cache(&TableLoader::LoadOtherSetting);
    return cache.Get();
}
