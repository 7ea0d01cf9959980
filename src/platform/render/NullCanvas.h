#pragma once
// A canvas that draws nothing and keeps what it is given: the textures (with their pixels) and the
// quads of the current frame; Present() moves the quads to presented() and starts a new frame.
#include <map>
#include <vector>

#include "platform/render/Canvas2D.h"

namespace engine {

class NullCanvas final : public Canvas2D {
  public:
    explicit NullCanvas(glm::ivec2 size = {1280, 720}) : size_(size) {}

    struct Texture {
        int width = 0, height = 0;
        bool smooth = true;
        std::vector<std::uint8_t> rgba;
    };
    struct Recorded {
        Quad2D quad;
        bool clipped = false;
        glm::vec2 clipMin{0}, clipMax{0};
    };

    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth = true) override;
    void UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    void Draw(const Quad2D& quad) override;
    void SetClip(glm::vec2 min, glm::vec2 max) override;
    void ClearClip() override;
    glm::ivec2 Size() const override { return size_; }

    void SetSize(glm::ivec2 size) { size_ = size; }
    void Present();
    const std::vector<Recorded>& quads() const { return quads_; }
    const std::vector<Recorded>& presented() const { return presented_; }
    const Texture* texture(TextureId id) const;

  private:
    glm::ivec2 size_;
    std::map<TextureId, Texture> textures_;
    TextureId next_ = 1;
    std::vector<Recorded> quads_, presented_;
    bool clipped_ = false;
    glm::vec2 clipMin_{0}, clipMax_{0};
};

}  // namespace engine
