#pragma once
// The GL backend of the 2D canvas: quads are collected during the frame and drawn by Flush() in
// submission order, batched while texture and clip stay the same (plain rectangles, without a picture,
// through a program that samples no texture). Needs the GL context current.
#include <map>
#include <string>
#include <vector>

#include "platform/render/Canvas2D.h"
#include "platform/render/gl/GlStreamBuffer.h"

namespace engine::gl {

class GlCanvas final : public Canvas2D {
  public:
    GlCanvas();
    ~GlCanvas() override;
    bool Init(std::string& error);

    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth = true) override;
    void UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    void Draw(const Quad2D& quad) override;
    void SetClip(glm::vec2 min, glm::vec2 max) override;
    void ClearClip() override;
    glm::ivec2 Size() const override { return _size; }

    void SetSize(glm::ivec2 size) { _size = size; }
    // Draws and clears the frame's quads onto the bound framebuffer; returns draw calls made.
    int Flush();
    int pendingQuads() const { return static_cast<int>(_vertices.size() / 6); }

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Batch {
        TextureId texture;
        bool clipped;
        glm::ivec4 clip;  // x, y (bottom-left, GL), w, h
        int first, count;
    };
    glm::ivec2 _size{1, 1};
    unsigned _program = 0, _plainProgram = 0, _vao = 0;
    StreamBuffer _stream;
    int _screenLoc = -1, _plainScreenLoc = -1, _textureLoc = -1;
    std::map<TextureId, unsigned> _textures;
    TextureId _next = 1;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    bool _clipped = false;
    glm::ivec4 _clip{0};
};

}  // namespace engine::gl
