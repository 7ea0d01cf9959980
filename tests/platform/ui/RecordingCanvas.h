/*
 * Texture calls edit plain byte arrays in `textures`, and Draw appends to `quads`. AlphaUnder
 * joins the two, looking up a quad's texture to tell whether anything visible lies under it, so
 * that texture must still exist. Clip calls are ignored and quads are stored whole.
 */
#pragma once
// A Canvas2D for headless UI tests: keeps every texture's pixels and every drawn quad.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/render/Canvas2D.h"

namespace test {

struct RecordedTexture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

class RecordingCanvas : public engine::Canvas2D {
  public:
    explicit RecordingCanvas(glm::ivec2 size = {1920, 1080}) : _size(size) {
        std::uint8_t white[4] = {255, 255, 255, 255};
        // Id 0 is a single white texel that is there from the start; created textures count up
        // from 1.
        textures[0] = RecordedTexture{1, 1, {white, white + 4}};
    }
    engine::TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool) override {
        const engine::TextureId id = _next++;
        RecordedTexture& t = textures[id];
        t.width = width;
        t.height = height;
        t.rgba.assign(size_t(width) * height * 4, 0);
        // Without pixels the texture stays all zero, fully transparent.
        if (rgba) t.rgba.assign(rgba, rgba + t.rgba.size());
        return id;
    }
    void UpdateTexture(engine::TextureId id, int x, int y, int w, int h, const std::uint8_t* rgba) override {
        RecordedTexture& t = textures.at(id);
        for (int row = 0; row < h; ++row) {
            // Source rows are packed w texels wide, while target rows are t.width apart. At x 2, y
            // 1 in a texture 10 wide, writing starts at byte (10 + 2) * 4 = 48. The rectangle must
            // fit inside the texture.
            std::copy(rgba + size_t(row) * w * 4, rgba + size_t(row + 1) * w * 4,
                      t.rgba.begin() + (size_t(y + row) * t.width + x) * 4);
        }
    }
    void DestroyTexture(engine::TextureId id) override { textures.erase(id); }
    void Draw(const engine::Quad2D& quad) override { quads.push_back(quad); }
    void SetClip(glm::vec2, glm::vec2) override {}
    void ClearClip() override {}
    glm::ivec2 Size() const override { return _size; }
    void SetSize(glm::ivec2 size) { _size = size; }

    // Sum of the alpha of the texels under a quad's uv rectangle.
    long AlphaUnder(const engine::Quad2D& q) const {
        const RecordedTexture& t = textures.at(q.texture);
        const int x0 = int(q.uvMin.x * t.width), x1 = int(q.uvMax.x * t.width);
        const int y0 = int(q.uvMin.y * t.height), y1 = int(q.uvMax.y * t.height);
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += t.rgba[(size_t(y) * t.width + x) * 4 + 3];
        return sum;
    }

    std::map<engine::TextureId, RecordedTexture> textures;
    std::vector<engine::Quad2D> quads;

  private:
    glm::ivec2 _size;
    engine::TextureId _next = 1;
};

}  // namespace test
