#pragma once
// UTF-8 decoding for text drawing. Malformed sequences decode to U+FFFD (one per bad byte), so a
// broken string still draws something in place of every byte it cannot read.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
