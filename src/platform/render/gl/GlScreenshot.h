#pragma once
// Reading the finished back buffer and writing it as a PNG.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::gl {

// RGB rows of the bound (default) framebuffer's back buffer, top row first.
std::vector<std::uint8_t> ReadBackBuffer(glm::ivec2 size);
bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgb,
              std::string& error);

}  // namespace engine::gl
