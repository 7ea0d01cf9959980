/*
 * Copies the back buffer into tightly packed RGB bytes, turned top row first, which is the layout
 * the PNG writer takes with a stride of width times three.
 */
#include "platform/render/gl/GlScreenshot.h"

#include <epoxy/gl.h>

#include <cerrno>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine::gl {

std::vector<std::uint8_t> ReadBackBuffer(glm::ivec2 size) {
    std::vector<std::uint8_t> pixels(std::size_t(size.x) * size.y * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding: at the default alignment of 4, a 5-pixel row would take 16
    // bytes, not 15, and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; pictures start at the top.
    const std::size_t row = std::size_t(size.x) * 3;
    std::vector<std::uint8_t> tmp(row);
    // With height 5, rows 0 and 4 then 1 and 3 swap; row 2 stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* a = pixels.data() + y * row;
        std::uint8_t* b = pixels.data() + (size.y - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return pixels;
}

bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgb,
              std::string& error) {
    // Cleared so that a failure without a system error doesn't report a stale one.
    errno = 0;
    if (!stbi_write_png(path.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3)) {
        error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace engine::gl
