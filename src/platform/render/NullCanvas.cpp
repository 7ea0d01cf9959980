#include "platform/render/NullCanvas.h"

#include <algorithm>

namespace engine {

TextureId NullCanvas::CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth) {
    Texture t;
    t.width = std::max(0, width);
    t.height = std::max(0, height);
    t.smooth = smooth;
    t.rgba.assign(std::size_t(t.width) * t.height * 4, 255);
    if (rgba) std::copy(rgba, rgba + t.rgba.size(), t.rgba.begin());
    textures_[next_] = std::move(t);
    return next_++;
}

void NullCanvas::UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) {
    auto it = textures_.find(id);
    if (it == textures_.end() || !rgba) return;
    Texture& t = it->second;
    for (int row = 0; row < height; ++row) {
        if (y + row < 0 || y + row >= t.height) continue;
        for (int col = 0; col < width; ++col) {
            if (x + col < 0 || x + col >= t.width) continue;
            const std::uint8_t* src = rgba + (std::size_t(row) * width + col) * 4;
            std::copy(src, src + 4, &t.rgba[(std::size_t(y + row) * t.width + (x + col)) * 4]);
        }
    }
}

void NullCanvas::DestroyTexture(TextureId id) { textures_.erase(id); }

void NullCanvas::Draw(const Quad2D& quad) { quads_.push_back({quad, clipped_, clipMin_, clipMax_}); }

void NullCanvas::SetClip(glm::vec2 min, glm::vec2 max) {
    clipped_ = true;
    clipMin_ = min;
    clipMax_ = max;
}

void NullCanvas::ClearClip() { clipped_ = false; }

void NullCanvas::Present() {
    presented_.swap(quads_);
    quads_.clear();
    clipped_ = false;
}

const NullCanvas::Texture* NullCanvas::texture(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace engine
