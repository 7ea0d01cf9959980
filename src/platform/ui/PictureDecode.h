#pragma once
// Pictures from files and downloaded bytes (PNG, JPEG, BMP, GIF, TGA through stb_image).
//
// Contract
// - DecodePixels checks the size in the header before decoding anything, so a picture over
//   maxWidth x maxHeight fails without allocating its pixels. Bytes that are not a picture fail.
//   Failures return false with a one-line `error`. Thread-safe: a worker thread may decode.
// - PictureFromPixels makes a Picture of decoded pixels (main thread: pictures upload to the canvas).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Picture.h"

namespace engine {

struct DecodedPixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, row 0 at the top
};

bool DecodePixels(const std::uint8_t* data, std::size_t size, int maxWidth, int maxHeight, DecodedPixels& out,
                  std::string& error);
PicturePtr PictureFromPixels(DecodedPixels pixels);
// Reads and decodes a picture file; null with `error` set when it cannot.
PicturePtr LoadPictureFile(const std::string& path, int maxWidth, int maxHeight, std::string& error);

}  // namespace engine
