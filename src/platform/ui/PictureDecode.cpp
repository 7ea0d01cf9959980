/*
 * Turns encoded image bytes into RGBA8 pixels and then into a Picture. LoadPictureFile reads the
 * file, DecodePixels checks and decodes it, and PictureFromPixels hands the buffer on. Failures to
 * read or decode come back as a null or false result with the reason in error.
 */
#include "platform/ui/PictureDecode.h"

#include <fstream>
#include <iterator>
#include <limits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

namespace engine {

bool DecodePixels(const std::uint8_t* data, std::size_t size, int maxWidth, int maxHeight, DecodedPixels& out,
                  std::string& error) {
    if (!data || size == 0) {
        error = "no picture data";
        return false;
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "picture data too large";
        return false;
    }
    const int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    // Reads only the image's header, so the size limits are applied before memory for the pixels
    // is allocated.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = std::string("not a picture (") + stbi_failure_reason() + ")";
        return false;
    }
    if (w <= 0 || h <= 0 || w > maxWidth || h > maxHeight) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("picture does not decode (") + stbi_failure_reason() + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    // Copied because stb_image owns its buffer, which must go back through stbi_image_free.
    out.rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    return true;
}

PicturePtr PictureFromPixels(DecodedPixels pixels) {
    // Returns null on a mismatch, where Picture::FromPixels would give a transparent picture.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != std::size_t(pixels.width) * std::size_t(pixels.height) * 4)
        return nullptr;
    return Picture::FromPixels(pixels.width, pixels.height, std::move(pixels.rgba));
}

PicturePtr LoadPictureFile(const std::string& path, int maxWidth, int maxHeight, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    DecodedPixels decoded;
    // An empty file ends here too, with "no picture data" after its path.
    if (!DecodePixels(bytes.data(), bytes.size(), maxWidth, maxHeight, decoded, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return PictureFromPixels(std::move(decoded));
}

}  // namespace engine
