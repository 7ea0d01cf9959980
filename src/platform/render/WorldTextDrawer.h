#pragma once
// How floating combat text is drawn: the UI module registers a drawer that lays out its glyphs (with
// the game's CJK font) on the canvas; until one is registered a built-in ASCII drawer is used.
#include <glm/glm.hpp>
#include <string_view>

#include "platform/render/Canvas2D.h"

namespace engine {

class WorldTextDrawer {
  public:
    virtual ~WorldTextDrawer() = default;
    // Draws `utf8` centred on `centre` (drawable pixels) with glyphs `pixelSize` tall.
    virtual void DrawText(Canvas2D& canvas, std::string_view utf8, glm::vec2 centre, float pixelSize,
                          glm::vec4 color) = 0;
};

// The registered drawer is borrowed; pass null to go back to the built-in one.
void SetWorldTextDrawer(WorldTextDrawer* drawer);
WorldTextDrawer& GetWorldTextDrawer();

}  // namespace engine
