#pragma once
// The frame every world menu sits in: an opaque lacquer board, the gold double frame and a ribbon
// with the title. Sizes in layout units.
#include <glm/glm.hpp>
#include <string>

#include "platform/object/GameObject.h"

engine::GameObject* MenuFrame(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                              const std::string& title, glm::vec2 at = {0, 0});
