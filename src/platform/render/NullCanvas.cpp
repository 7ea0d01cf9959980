/*
 * Keeps textures and quads in memory in place of drawing them. Draw() records into the current
 * frame until Present() hands it over.
 */
#include "platform/render/NullCanvas.h"

#include <algorithm>

namespace engine {

TextureId NullCanvas::CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth) {
    Texture t;
    t.width = std::max(0, width);
    t.height = std::max(0, height);
    t.smooth = smooth;
    // Without pixels the texture is opaque white; negative sizes were clamped to 0, so nothing is
    // copied for them.
    t.rgba.assign(std::size_t(t.width) * t.height * 4, 255);
    if (rgba) std::copy(rgba, rgba + t.rgba.size(), t.rgba.begin());
    _textures[_next] = std::move(t);
    // Ids start at 1 and are not reused, so a destroyed id cannot reach a newer texture.
    return _next++;
}

void NullCanvas::UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) {
    auto it = _textures.find(id);
    if (it == _textures.end() || !rgba) return;
    Texture& t = it->second;
    for (int row = 0; row < height; ++row) {
        if (y + row < 0 || y + row >= t.height) continue;
        for (int col = 0; col < width; ++col) {
            if (x + col < 0 || x + col >= t.width) continue;
            // The source is indexed by the unclipped width: with x = -1, column 1 still reads
            // source pixel 1 and lands in texture column 0.
            const std::uint8_t* src = rgba + (std::size_t(row) * width + col) * 4;
            std::copy(src, src + 4, &t.rgba[(std::size_t(y + row) * t.width + (x + col)) * 4]);
        }
    }
}

void NullCanvas::DestroyTexture(TextureId id) { _textures.erase(id); }

// The clip is stored per quad because it may change before Present().
void NullCanvas::Draw(const Quad2D& quad) { _quads.push_back({quad, _clipped, _clipMin, _clipMax}); }

void NullCanvas::SetClip(glm::vec2 min, glm::vec2 max) {
    _clipped = true;
    _clipMin = min;
    _clipMax = max;
}

void NullCanvas::ClearClip() { _clipped = false; }

void NullCanvas::Present() {
    _presented.swap(_quads);
    _quads.clear();
    _clipped = false;
}

const NullCanvas::Texture* NullCanvas::texture(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : &it->second;
}

}  // namespace engine
