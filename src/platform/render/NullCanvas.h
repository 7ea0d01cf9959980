#pragma once
// A canvas that draws nothing and keeps what it is given: the textures (with their pixels) and the
// quads of the current frame; Present() moves the quads to presented() and starts a new frame.
#include <map>
#include <vector>

#include "platform/render/Canvas2D.h"

namespace engine {

class NullCanvas final : public Canvas2D {
  public:
    explicit NullCanvas(glm::ivec2 size = {1280, 720}) : _size(size) {}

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
    glm::ivec2 Size() const override { return _size; }

    void SetSize(glm::ivec2 size) { _size = size; }
    void Present();
    const std::vector<Recorded>& quads() const { return _quads; }
    const std::vector<Recorded>& presented() const { return _presented; }
    const Texture* texture(TextureId id) const;

  private:
    glm::ivec2 _size;
    std::map<TextureId, Texture> _textures;
    TextureId _next = 1;
    std::vector<Recorded> _quads, _presented;
    bool _clipped = false;
    glm::vec2 _clipMin{0}, _clipMax{0};
};

}  // namespace engine
