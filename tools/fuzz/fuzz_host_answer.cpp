// The host's message parser: any text as the host's answer describing a native ad card
// ("clickBnText,Open;logo,;img,http://..."). Parse must accept or refuse with a reason; a crash or a
// hang is a finding. Seeds: assets/ads/card.txt and tools/fuzz/host_seeds.txt.
#include "FuzzDriver.h"
#include "host/NativeAdAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NativeAdAnswer answer;
    std::string why;
    if (NativeAdAnswer::Parse(std::string(reinterpret_cast<const char*>(data), size), answer, why)) {
        (void)answer.MainPicture();
        (void)answer.Get("clickBnText");
    }
    return 0;
}
