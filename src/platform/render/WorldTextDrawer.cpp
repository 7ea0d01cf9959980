#include "platform/render/WorldTextDrawer.h"

#include <stb_easy_font.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Block letters from stb_easy_font for ASCII (numbers, "+ ", "- "); the UI's drawer replaces it
// with real glyphs once it is registered.
class BuiltInTextDrawer final : public WorldTextDrawer {
  public:
    void DrawText(Canvas2D& canvas, std::string_view utf8, glm::vec2 centre, float pixelSize,
                  glm::vec4 color) override {
        std::string text;
        for (char c : utf8)
            if (c >= 32 && c < 127) text.push_back(c);
        if (text.empty()) return;
        _buffer.resize(text.size() * 4 * 16 * 8);
        unsigned char white[4] = {255, 255, 255, 255};
        const int quads =
            stb_easy_font_print(0, 0, text.data(), white, _buffer.data(), static_cast<int>(_buffer.size()));
        // The font's capitals are 7 units tall.
        const float scale = pixelSize / 7.0f;
        const float width = float(stb_easy_font_width(text.data())) * scale;
        const glm::vec2 origin = centre - glm::vec2(width * 0.5f, pixelSize * 0.5f);
        const float* v = reinterpret_cast<const float*>(_buffer.data());
        for (int q = 0; q < quads; ++q) {
            Quad2D quad;
            for (int k = 0; k < 4; ++k) {
                const float* vert = v + (q * 4 + k) * 4;  // x, y, z, packed colour
                quad.corners[k] = origin + glm::vec2(vert[0], vert[1]) * scale;
            }
            quad.color = color;
            canvas.Draw(quad);
        }
    }

  private:
    std::vector<char> _buffer;
};

BuiltInTextDrawer gBuiltIn;
WorldTextDrawer* gDrawer = nullptr;

}  // namespace

void SetWorldTextDrawer(WorldTextDrawer* drawer) { gDrawer = drawer; }
WorldTextDrawer& GetWorldTextDrawer() { return gDrawer ? *gDrawer : gBuiltIn; }

}  // namespace engine
