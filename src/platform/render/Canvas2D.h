#pragma once
// Screen-space 2D drawing for the UI and overlays: textured, tinted quads in drawing order.
//
// Contract
// - Coordinates are in drawable pixels, origin at the top-left, y down.
// - Quads are drawn in the order submitted, after the 3D scene, with alpha blending and no depth test.
// - Textures are RGBA8, straight (not premultiplied) alpha. Texture 0 is a built-in 1x1 white texture,
//   so a plain coloured rectangle is a quad on texture 0.
// - The null backend keeps textures and quads in memory (for tests) and draws nothing.
// - Main thread only. Quads are cleared after each frame is presented.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

using TextureId = std::uint32_t;

struct Quad2D {
    glm::vec2 corners[4];  // top-left, top-right, bottom-right, bottom-left
    glm::vec2 uvMin{0, 0}, uvMax{1, 1};
    glm::vec4 color{1, 1, 1, 1};
    TextureId texture = 0;
};

class Canvas2D {
  public:
    Canvas2D();
    virtual ~Canvas2D() = default;
    // Tells canvases apart over a run: a new canvas never shares an earlier one's serial, even when
    // it is made at the same address. What keeps textures across frames (pictures, the glyph atlas)
    // keys them by it.
    std::uint64_t serial() const { return _serial; }
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth = true) = 0;
    virtual void UpdateTexture(TextureId id, int x, int y, int width, int height,
                               const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual void Draw(const Quad2D& quad) = 0;
    // Scissor rectangle for the quads that follow; ClearClip() ends it.
    virtual void SetClip(glm::vec2 min, glm::vec2 max) = 0;
    virtual void ClearClip() = 0;
    // Size of the drawable in pixels.
    virtual glm::ivec2 Size() const = 0;

  private:
    std::uint64_t _serial;
};

// The canvas of the current window (or of the null renderer in headless runs).
Canvas2D& Canvas();
void SetCanvas(Canvas2D* canvas);
// The serial of the canvas set by SetCanvas, 0 when none is (the throwaway canvas keeps what it gets).
std::uint64_t CanvasSerial();

}  // namespace engine
