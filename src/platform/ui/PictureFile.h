#pragma once
// Pictures to files: a PNG of a picture's pixels (straight-alpha RGBA).
#include <string>

namespace engine {
class Picture;

// Writes `picture` as a PNG at `path`; false with `error` set when it cannot be written.
bool SavePicturePng(const Picture& picture, const std::string& path, std::string& error);

}  // namespace engine
